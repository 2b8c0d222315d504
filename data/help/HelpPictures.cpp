// Draws the pictures of the help pages from the program's own artwork: the
// main toolbar as it stands with every command enabled (the real button
// images, 71 x 84 pixel buttons with their captions below, on silver), and
// each button on its own for the tables of the pages.
//
//   helppictures <AppText.txt> <output folder>
//
// The captions are the UI texts 114 to 123 of the English texts.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QTextStream>
#include <cstdio>

#include "workspace/ToolbarImages.h"

namespace {

constexpr int kButtonWidth = 71;
constexpr int kButtonHeight = 84;
constexpr int kSeparatorWidth = 18;
constexpr int kImageTop = 3;
constexpr int kSmallImage = 32;
// The toolbar's font: the first UI font, DejaVu Sans of 10 points at 96 DPI.
constexpr int kCaptionPixels = 13;

const char* const kNames[lexorin::kToolbarImageCount] = {"prev",      "next", "back",     "search", "print",
                                                         "themetype", "user", "language", "about",  "exit"};

QMap<int, QString> ReadTexts(const QString& path) {
    QMap<int, QString> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return texts;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('#')) || eq < 0) continue;
        bool number = false;
        const int id = line.left(eq).trimmed().toInt(&number);
        if (number) texts.insert(id, line.mid(eq + 1).trimmed());
    }
    return texts;
}

QImage Toolbar(const QMap<int, QString>& texts) {
    const int width = lexorin::kToolbarImageCount * kButtonWidth + 2 * kSeparatorWidth + 4;
    QImage image(width, kButtonHeight + 4, QImage::Format_RGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kCaptionPixels);
    p.setFont(font);
    int x = 2;
    for (int k = 0; k < lexorin::kToolbarImageCount; ++k) {
        const QPixmap glyph = lexorin::ToolbarImage(k, lexorin::ToolbarLook::Enabled);
        p.drawPixmap(x + (kButtonWidth - glyph.width()) / 2, 2 + kImageTop, glyph);
        const QRect caption(x + 1, 2 + kImageTop + lexorin::kToolbarImageSize + 1, kButtonWidth - 2,
                            kButtonHeight - kImageTop - lexorin::kToolbarImageSize - 2);
        p.setPen(Qt::black);
        // A caption wider than its button is drawn narrower, as the toolbar does.
        const QString text = texts.value(114 + k);
        const int textWidth = p.fontMetrics().horizontalAdvance(text);
        p.save();
        QRectF textRect(caption);
        if (textWidth > caption.width()) {
            const qreal scale = qreal(caption.width()) / textWidth;
            p.translate(caption.left(), 0);
            p.scale(scale, 1);
            p.translate(-caption.left(), 0);
            textRect.setWidth(caption.width() / scale);
        }
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, text);
        p.restore();
        x += kButtonWidth;
        // The separators stand after Back and after Language.
        if (k == 2 || k == 7) x += kSeparatorWidth;
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: helppictures <AppText.txt> <output folder>\n");
        return 2;
    }
    const QMap<int, QString> texts = ReadTexts(QString::fromLocal8Bit(argv[1]));
    if (texts.isEmpty()) {
        std::fprintf(stderr, "helppictures: cannot read the UI texts from %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(out.path())) return 1;

    bool ok = Toolbar(texts).save(out.filePath(QStringLiteral("toolbar.png")));
    for (int k = 0; k < lexorin::kToolbarImageCount; ++k) {
        const QImage glyph =
            lexorin::ToolbarImage(k, lexorin::ToolbarLook::Enabled)
                .toImage()
                .scaled(kSmallImage, kSmallImage, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        ok = glyph.save(out.filePath(QStringLiteral("tb_%1.png").arg(QLatin1String(kNames[k])))) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "helppictures: cannot write the pictures into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
