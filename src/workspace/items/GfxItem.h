// The tiles: the clickable cards of the panes for a language, a theme or an
// item. A tile owns a few controls on a parent window (a rounded background
// shape, one or two text labels and, for words and themes, a picture); it
// knows nothing of items, pages or selections. Every control carries the
// tile's id as its "Tag" and hands its mouse presses and moves to the owner.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "workspace/FrameShape.h"

class CFontDsc;

// (sender, button, modifiers, x, y) and (sender, modifiers, x, y), in the
// sender's own coordinates.
using TileMouseDownHandler = std::function<void(QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)>;
using TileMouseMoveHandler = std::function<void(QWidget*, Qt::KeyboardModifiers, int, int)>;

// What a tile is created with; the tile does not keep it.
struct CGfxItemCreateParams {
    QWidget* parent = nullptr;
    TileMouseDownHandler mouseDown;
    TileMouseMoveHandler mouseMove;
    std::int32_t x = 0;
    std::int32_t y = 0;
    const CFontDsc* firstFont = nullptr;
    const CFontDsc* secondFont = nullptr;
};

// What a tile shows; the texts are copied into its controls.
struct CGfxItemContent {
    std::uint32_t id = 0;
    const char* text1 = nullptr;
    // The picture's path (CGfxItemPT, CGfxItemTPT) or the second text (CGfxItemTT).
    const char* text2OrPicture = nullptr;
    // The second text of CGfxItemTPT.
    const char* text2 = nullptr;
};

// The Tag a tile gave its control.
std::uint32_t GfxItemTag(const QObject* control);

// The controls of a tile. Each passes its mouse to the tile's handlers.
class TTileControl {
public:
    void SetHandlers(const CGfxItemCreateParams& params);

protected:
    void OnPress(QWidget* self, QMouseEvent* e);
    void OnMove(QWidget* self, QMouseEvent* e);

private:
    TileMouseDownHandler m_mouseDown;
    TileMouseMoveHandler m_mouseMove;
};

// The background: a rounded rectangle with a black pen of 2 or 4 pixels, the
// shape of the frames that takes the tile's mouse.
class TTileShape : public TFrameShape, public TTileControl {
public:
    explicit TTileShape(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* e) override { OnPress(this, e); }
    void mouseMoveEvent(QMouseEvent* e) override { OnMove(this, e); }
};

// A transparent, word-wrapped, centred caption of fixed size.
class TTileLabel : public QLabel, public TTileControl {
public:
    explicit TTileLabel(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* e) override { OnPress(this, e); }
    void mouseMoveEvent(QMouseEvent* e) override { OnMove(this, e); }
};

// A picture at its natural size from the top-left corner, cut at the
// control's edges.
class TTileImage : public QWidget, public TTileControl {
public:
    explicit TTileImage(QWidget* parent);
    // Loads the picture by the file's extension; a file that cannot be read
    // leaves the picture empty. True when it was read.
    bool Load(const char* path);
    const QPixmap& GetPicture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override { OnPress(this, e); }
    void mouseMoveEvent(QMouseEvent* e) override { OnMove(this, e); }

private:
    QPixmap m_picture;
};

class CGfxItem {
public:
    // State flags of SetState; several may be combined.
    enum : std::uint32_t {
        STATE_HIDE = 0x01,
        STATE_SHOW = 0x02,
        STATE_SELECTED = 0x04,
        STATE_NORMAL = 0x08,
        STATE_WRONG = 0x10,
        STATE_HOVER = 0x20,
    };
    static constexpr std::uint32_t kPlainColor = 0xC0C0C0;
    static constexpr std::uint32_t kMarkedColor = 0xAFE3ED;
    static constexpr std::uint32_t kSelectedColor = 0x8AC5FF;
    static constexpr std::uint32_t kWrongColor = 0x0000D5;
    static constexpr std::uint32_t kSecondTextColor = 0x000080;
    static constexpr int kWidth = 144;
    static constexpr int kTextWidth = 128;
    static constexpr int kPictureWidth = 128;
    static constexpr int kPictureHeight = 96;

    CGfxItem() = default;
    CGfxItem(const CGfxItem&) = delete;
    CGfxItem& operator=(const CGfxItem&) = delete;
    virtual ~CGfxItem() = 0;
    // A new tile of the same class, without controls.
    virtual CGfxItem* NewInstance() const = 0;
    virtual void DestroyControls();
    virtual void SetContent(const CGfxItemContent& content);
    virtual void SetState(std::uint32_t flags);
    // The shape's size; left untouched without a shape.
    virtual void GetSize(std::int32_t& width, std::int32_t& height) const;
    virtual int CreateControls(const CGfxItemCreateParams& params);
    virtual void Layout(const CGfxItemCreateParams& params) = 0;

    // Gives the tile new controls at the params' place: 1, or 0 with none.
    int Create(const CGfxItemCreateParams& params);

    TTileShape* GetShape() const { return m_pShape; }

    // The owner's marks; bit 0 gives the marked background.
    std::uint32_t m_mark = 0;

protected:
    // Shows or hides a control of the tile by the state flags.
    static void ApplyVisibility(QWidget* control, std::uint32_t flags);
    // Makes a label for a font, as tall as one line of it.
    static TTileLabel* NewLabel(const CGfxItemCreateParams& params, const CFontDsc* font,
                                std::uint8_t& charset, int& lineHeight);

    // The second text of the tiles that have one (CGfxItemTPT, CGfxItemTT): a
    // label in the second font, made, filled, shown and removed alike.
    class CSecondText {
    public:
        void Create(const CGfxItemCreateParams& params);
        void Destroy();
        // The text in the second font's code page, and the tile's id.
        void SetText(const char* text, std::uint32_t id);
        void SetState(std::uint32_t flags);
        TTileLabel* Label() const { return m_pLabel; }
        int LineHeight() const { return m_h; }

    private:
        QPointer<TTileLabel> m_pLabel;
        std::uint8_t m_charset = 0;
        int m_h = 0;
    };
    static void PlaceControl(QWidget* control, int x, int y, int w, int h);

    QPointer<QWidget> m_pParent;
    QPointer<TTileShape> m_pShape;
};

// One text.
class CGfxItemT : public CGfxItem {
public:
    ~CGfxItemT() override;
    CGfxItem* NewInstance() const override;
    void DestroyControls() override;
    void SetContent(const CGfxItemContent& content) override;
    void SetState(std::uint32_t flags) override;
    int CreateControls(const CGfxItemCreateParams& params) override;
    void Layout(const CGfxItemCreateParams& params) override;

    TTileLabel* GetLabel1() const { return m_pLabel1; }

protected:
    QPointer<TTileLabel> m_pLabel1;
    std::uint8_t m_charset1 = 0;
    int m_h1 = 0;
};

// A picture with a caption below it.
class CGfxItemPT : public CGfxItemT {
public:
    ~CGfxItemPT() override;
    CGfxItem* NewInstance() const override;
    void DestroyControls() override;
    void SetContent(const CGfxItemContent& content) override;
    void SetState(std::uint32_t flags) override;
    int CreateControls(const CGfxItemCreateParams& params) override;
    void Layout(const CGfxItemCreateParams& params) override;

    TTileImage* GetImage() const { return m_pImage; }

protected:
    // The picture control, then the caption.
    int CreatePictureAndCaption(const CGfxItemCreateParams& params);

    QPointer<TTileImage> m_pImage;
};

// A text above a picture and a second text below it.
class CGfxItemTPT : public CGfxItemPT {
public:
    ~CGfxItemTPT() override;
    CGfxItem* NewInstance() const override;
    void DestroyControls() override;
    void SetContent(const CGfxItemContent& content) override;
    void SetState(std::uint32_t flags) override;
    int CreateControls(const CGfxItemCreateParams& params) override;
    void Layout(const CGfxItemCreateParams& params) override;

    TTileLabel* GetLabel2() const { return m_text2.Label(); }

protected:
    CSecondText m_text2;
};

// Two texts, the second in dark red below the first.
class CGfxItemTT : public CGfxItemT {
public:
    ~CGfxItemTT() override;
    CGfxItem* NewInstance() const override;
    void DestroyControls() override;
    void SetContent(const CGfxItemContent& content) override;
    void SetState(std::uint32_t flags) override;
    int CreateControls(const CGfxItemCreateParams& params) override;
    void Layout(const CGfxItemCreateParams& params) override;

    TTileLabel* GetLabel2() const { return m_text2.Label(); }

protected:
    CSecondText m_text2;
};
