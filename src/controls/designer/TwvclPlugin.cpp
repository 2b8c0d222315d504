/*
 * Offers the image controls to Qt Designer. The plugin's constructor calls InitAppResources(),
 * then fills a table with one entry for each control and wraps each in a TwvclWidget. Designer
 * fetches the wrappers through customWidgets() and asks them for texts, start XML and new widgets;
 * the answers come from the stored entry, the header and icon paths being built from its strings.
 */
#include "controls/designer/TwvclPlugin.h"

#include <QIcon>

#include "controls/ButtonEx.h"
#include "controls/ImgButton.h"
#include "controls/ImgCheckBox.h"
#include "controls/ImgRadioButton.h"
#include "controls/Resources.h"

namespace {

// A new widget as Designer places it: its class name, an object name and a
// caption where it has one.
QString DomXml(const QString& cls, const QString& object, int w, int h, const QString& caption) {
    // The first arg() fills %1 and %2 in one pass, so a percent sign in either name is not taken
    // for a place marker; the next two fill %3 and %4.
    QString xml = QStringLiteral(
                      "<ui language=\"c++\"><widget class=\"%1\" name=\"%2\">"
                      "<property name=\"geometry\"><rect><x>0</x><y>0</y>"
                      "<width>%3</width><height>%4</height></rect></property>")
                      .arg(cls, object)
                      .arg(w)
                      .arg(h);
    // TImgButton passes an empty caption, so its XML has no text property.
    if (!caption.isEmpty())
        xml += QStringLiteral("<property name=\"text\"><string>%1</string></property>").arg(caption);
    return xml + QStringLiteral("</widget></ui>");
}

}  // namespace

TwvclWidget::TwvclWidget(Entry entry, QObject* parent) : QObject(parent), m_entry(std::move(entry)) {}

QString TwvclWidget::group() const {
    return QStringLiteral("TWVCL");
}

// Drops the first letter of the class name: TImgCheckBox gives controls/ImgCheckBox.h. A new
// control's header must follow this pattern.
QString TwvclWidget::includeFile() const {
    return QStringLiteral("controls/%1.h").arg(m_entry.name.mid(1));
}

QIcon TwvclWidget::icon() const {
    return QIcon(QStringLiteral(":/palette/%1.png").arg(m_entry.icon));
}

TwvclPlugin::TwvclPlugin(QObject* parent) : QObject(parent) {
    // The controls' own bitmaps live in their library; the widgets made here
    // draw from them.
    InitAppResources();
    // The class name counts three times in an entry: as its name, in its XML and in its factory.
    // The three must agree, or a form would name one class and show another.
    const TwvclWidget::Entry entries[] = {
        {QStringLiteral("TImgCheckBox"), QStringLiteral("TIMGCHECKBOX"),
         QStringLiteral("Check box drawn from an image list"),
         QStringLiteral("A check box whose box is one of four images of a shared image list, with its "
                        "caption beside it. OnCheck and OnUnCheck run as soon as the state changes."),
         DomXml(QStringLiteral("TImgCheckBox"), QStringLiteral("imgCheckBox"), 97, 17,
                QStringLiteral("Check box")),
         [](QWidget* p) -> QWidget* { return new TImgCheckBox(p); }},
        {QStringLiteral("TImgRadioButton"), QStringLiteral("TIMGRADIOBUTTON"),
         QStringLiteral("Radio button drawn from an image list"),
         QStringLiteral("A radio button drawn like the image check box. The radio buttons of one parent "
                        "form a group; OnCheck and OnUnCheck run once the change is complete."),
         DomXml(QStringLiteral("TImgRadioButton"), QStringLiteral("imgRadioButton"), 97, 17,
                QStringLiteral("Radio button")),
         [](QWidget* p) -> QWidget* { return new TImgRadioButton(p); }},
        {QStringLiteral("TImgButton"), QStringLiteral("TIMGBUTTON"),
         QStringLiteral("Push button made of bitmaps and cut to their shape"),
         QStringLiteral("A push button that shows only bitmaps (main, pressed, hovered, disabled); "
                        "every pure white pixel of its mask lies outside the button."),
         DomXml(QStringLiteral("TImgButton"), QStringLiteral("imgButton"), 75, 25, QString()),
         [](QWidget* p) -> QWidget* { return new TImgButton(p); }},
        {QStringLiteral("TButtonEx"), QStringLiteral("TBUTTONEX"),
         QStringLiteral("Push button with a gradient face"),
         QStringLiteral("The dialogs' push button: a gradient face in four colours (enabled, hot, "
                        "pressed, disabled) with a centred caption."),
         DomXml(QStringLiteral("TButtonEx"), QStringLiteral("buttonEx"), 97, 17, QStringLiteral("Button")),
         [](QWidget* p) -> QWidget* { return new TButtonEx(p); }},
    };
    // Each wrapper keeps its own copy of the entry, since the array ends with the constructor. The
    // plugin is the parent and deletes the wrappers; the list only holds pointers.
    for (const auto& entry : entries) m_widgets.append(new TwvclWidget(entry, this));
}
