#include "platform/Fonts.h"

#include <QGuiApplication>

#include "platform/CodePage.h"

namespace lexorin {

namespace {
constexpr int kMaxSizePt = 1000;
}  // namespace

int PointsToPixels(int sizePt) {
    // Rounds half away from zero, as the platform's MulDiv does.
    long long scaled = static_cast<long long>(sizePt) * 96;
    long long px = scaled >= 0 ? (scaled + 36) / 72 : (scaled - 36) / 72;
    return static_cast<int>(px);
}

QFont MakeFont(const char* face8bit, std::uint8_t charset, int sizePt) {
    QFont font = QGuiApplication::font();
    QString face = Decode(face8bit, charset);
    if (!face.isEmpty()) font.setFamily(face);
    if (sizePt > 0) {
        // A size read from a damaged file must not ask for glyphs of absurd size.
        font.setPixelSize(PointsToPixels(sizePt < kMaxSizePt ? sizePt : kMaxSizePt));
    }
    return font;
}

}  // namespace lexorin
