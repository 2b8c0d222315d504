#include "media/Pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

#include "lib/MediaPlan.h"

namespace datatree {

namespace {

// The emoji font holds bitmaps of one size, scaled by Qt; the size chosen
// here leaves a small margin in the picture's height, and shrinks until a
// row of several emoji (a number of two digits) fits the width too.
void DrawEmoji(QPainter& p, const QRectF& box, const QString& emoji) {
    // Only the emoji font: with fallback, the digit of a keycap comes from
    // a text font and the keycap is never formed.
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setStyleStrategy(QFont::NoFontMerging);
    for (int px = static_cast<int>(box.height() * 0.78); px > 8; px -= 2) {
        font.setPixelSize(px);
        if (QFontMetricsF(font).horizontalAdvance(emoji) <= box.width() * 0.92) break;
    }
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, emoji);
}

}  // namespace

bool RenderPicture(const PictureJob& job, const std::string& path) {
    QImage img(job.width, job.height, QImage::Format_RGB32);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QLinearGradient bg(0, 0, 0, job.height);
        bg.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
        bg.setColorAt(1, QColor(0xE6, 0xEC, 0xF2));
        p.fillRect(img.rect(), bg);
        QString emoji = QString::fromUtf8(job.emoji.c_str());
        if (job.caption.empty()) {
            DrawEmoji(p, QRectF(0, 0, job.width, job.height), emoji);
        } else {
            // The logo: the flag on the left, the language's name beside it.
            QRectF flag(4, 0, job.height, job.height);
            DrawEmoji(p, flag, emoji);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setBold(true);
            QRectF text(flag.right() + 6, 0, job.width - flag.right() - 12, job.height);
            QString caption = QString::fromUtf8(job.caption.c_str());
            int px = 30;
            for (; px > 10; --px) {
                font.setPixelSize(px);
                if (QFontMetricsF(font).horizontalAdvance(caption) <= text.width()) break;
            }
            p.setFont(font);
            p.setPen(QColor(0x3C, 0x46, 0x55));
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, caption);
        }
    }
    // A plain 24-bit bitmap: the format every picture loader takes.
    return img.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "BMP");
}

}  // namespace datatree
