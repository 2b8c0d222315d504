#include "media/Pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <vector>

#include "lib/Content.h"
#include "lib/MediaPlan.h"

namespace datatree {

namespace {

// The part a word is seen from stands small and pale beside it.
constexpr double kPaleScale = 0.66;
constexpr double kPaleOpacity = 0.45;

QFont EmojiFont() {
    // Only the emoji font: with fallback, the digit of a keycap comes from
    // a text font and the keycap is never formed.
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

struct Part {
    QString emoji;
    bool pale = false;
};

std::vector<Part> PartsOf(const std::string& picture) {
    std::vector<PicturePart> split;
    std::vector<Part> parts;
    if (!SplitPicture(picture, split)) split = {{picture, false}};
    for (const auto& p : split) parts.push_back({QString::fromUtf8(p.emoji.c_str()), p.pale});
    return parts;
}

// The emoji font draws each grapheme of the text (a flag, a keycap and a
// joined sequence count as one) as one picture of its own: no missing glyph,
// and no sequence the font does not know falling apart into its pieces.
bool DrawsEachAsOne(const QString& text) {
    QFont font = EmojiFont();
    font.setPixelSize(64);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const auto indexes = run.glyphIndexes();
        const auto advances = run.rawFont().advancesForGlyphIndexes(indexes);
        for (int k = 0; k < indexes.size(); ++k) {
            if (indexes[k] == 0) return false;
            if (advances[k].x() > 0) ++glyphs;
        }
    }
    int graphemes = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() != -1) ++graphemes;
    return graphemes > 0 && glyphs == graphemes;
}

// The emoji font holds bitmaps of one size, scaled by Qt; the size chosen
// here leaves a small margin in the picture's height, and shrinks until the
// row of parts (a number of two digits, a person and the one he is seen from)
// fits the width too. The parts stand on one line, as people stand on a floor.
void DrawEmoji(QPainter& p, const QRectF& box, const std::vector<Part>& parts) {
    QFont font = EmojiFont();
    QFont small = font;
    int px = static_cast<int>(box.height() * 0.78);
    auto widthAt = [&](int size) {
        font.setPixelSize(size);
        small.setPixelSize(std::max(1, static_cast<int>(size * kPaleScale)));
        double w = 0;
        for (const auto& part : parts)
            w += QFontMetricsF(part.pale ? small : font).horizontalAdvance(part.emoji);
        return w;
    };
    while (px > 8 && widthAt(px) > box.width() * 0.92) px -= 2;
    double x = box.center().x() - widthAt(px) / 2;
    const double full = QFontMetricsF(font).height();
    const double bottom = box.center().y() + full / 2;
    for (const auto& part : parts) {
        const QFont& f = part.pale ? small : font;
        QFontMetricsF m(f);
        double w = m.horizontalAdvance(part.emoji);
        p.setOpacity(part.pale ? kPaleOpacity : 1.0);
        p.setFont(f);
        p.drawText(QRectF(x, bottom - m.height(), w, m.height()), Qt::AlignCenter, part.emoji);
        x += w;
    }
    p.setOpacity(1.0);
}

}  // namespace

bool RenderPicture(const PictureJob& job, const std::string& path, std::string& error) {
    const std::vector<Part> parts = PartsOf(job.emoji);
    for (const auto& part : parts)
        if (!DrawsEachAsOne(part.emoji)) {
            error = (job.where.empty() ? path : job.where) + ": the emoji font has no picture for \"" +
                    part.emoji.toStdString() + "\"";
            return false;
        }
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
        if (job.caption.empty()) {
            DrawEmoji(p, QRectF(0, 0, job.width, job.height), parts);
        } else {
            // The logo: the flag on the left, the language's name beside it.
            QRectF flag(4, 0, job.height, job.height);
            DrawEmoji(p, flag, parts);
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
    if (!img.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "BMP")) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace datatree
