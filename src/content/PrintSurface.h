// What printing needs of a printer: a job of pages, the page's size, one font
// with its text metrics, and text and pictures drawn at device pixels. Texts
// are the data files' 8-bit bytes with the character set of the language
// they belong to; the surface turns them into glyphs.
#pragma once

#include <cstdint>
#include <string>

class CPrintSurface {
public:
    virtual ~CPrintSurface() = default;

    // Names the printer and its settings; what was measured on a printer
    // stays valid while this stays the same.
    virtual std::string GetPrinterKey() const = 0;

    // Starts the job on its first page: false when the device refuses it.
    virtual bool BeginDoc() = 0;
    // Ends the page and starts the next: false when the device failed.
    virtual bool NewPage() = 0;
    // Finishes the job: false when its output could not be completed.
    virtual bool EndDoc() = 0;
    // Drops a job that cannot go on.
    virtual void AbortDoc() = 0;

    // The printable area in device pixels; (0, 0) is its top left corner.
    virtual std::int32_t GetPageWidth() const = 0;
    virtual std::int32_t GetPageHeight() const = 0;
    // The same area in tenths of a millimetre.
    virtual void GetPageSizeLoMetric(std::int32_t& width, std::int32_t& height) const = 0;

    // The font of every text that follows: an 8-bit face name in the
    // character set's code page and a size in points.
    virtual void SetFont(const char* face, std::uint8_t charset, std::int32_t sizePt) = 0;
    // The font's line height in device pixels.
    virtual std::int32_t GetTextHeight() = 0;
    virtual std::int32_t GetTextWidth(const char* text, std::uint8_t charset) = 0;
    // Draws the text with its top left corner at (x, y) in a 0x00BBGGRR colour.
    virtual void DrawText(std::int32_t x, std::int32_t y, const char* text, std::uint8_t charset,
                          std::uint32_t color) = 0;
    // Draws the picture file stretched over the rectangle: false, with
    // nothing drawn, when the file cannot be read as a picture.
    virtual bool DrawPicture(const char* path, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height) = 0;
};
