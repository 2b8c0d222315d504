// The Designer plugin as Designer itself sees it: loaded from the built file,
// with nothing of the controls linked into this program, so the widgets are
// reached only through Qt's meta-objects.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QMetaProperty>
#include <QPixmap>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QTest>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <map>
#include <memory>
#include <vector>

namespace {

// Loads the built Designer plugin once for the suite and checks what it offers: its entries, the
// widgets they create, and a saved form read through QUiLoader. The loader and the collection
// interface are static, since gtest makes a new fixture object for each test. The tests first
// assert that the collection is there; two then look the entries up by name, while the third lets
// QUiLoader find the plugin by its folder. Names of classes, properties and signals are plain
// strings here, so a wrong one shows up when the test runs, not when it compiles.
class DesignerPlugin : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        loader = new QPluginLoader(QStringLiteral(LEXORIN_DESIGNER_PLUGIN));
        // instance() loads the library and returns null when that fails. The cast passes the null
        // on, so a failed load surfaces in the first assertion of each test, with errorString() as
        // the reason.
        collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader->instance());
    }
    static void TearDownTestSuite() {
        // Widgets made by the plugin are gone by now; the library stays
        // loaded, as it does in Designer.
        delete loader;
        loader = nullptr;
    }

    // Keys the entries by class name. Two entries of one name leave one in the map, so its size
    // counts names; without a collection the map is empty.
    std::map<QString, QDesignerCustomWidgetInterface*> Entries() const {
        std::map<QString, QDesignerCustomWidgetInterface*> entries;
        if (collection)
            for (auto* w : collection->customWidgets()) entries[w->name()] = w;
        return entries;
    }

    static QPluginLoader* loader;
    // Points into the plugin's root object, so it is not deleted here and holds only while the
    // library stays loaded.
    static QDesignerCustomWidgetCollectionInterface* collection;
};

QPluginLoader* DesignerPlugin::loader = nullptr;
QDesignerCustomWidgetCollectionInterface* DesignerPlugin::collection = nullptr;

// Finds declared properties, inherited ones included, but not dynamic ones. The match is
// case-sensitive, so checked and Checked are two names.
bool HasProperty(const QObject* o, const char* name) {
    return o->metaObject()->indexOfProperty(name) >= 0;
}

}  // namespace

TEST_F(DesignerPlugin, OffersTheFourControlsInTheirGroup) {
    ASSERT_NE(collection, nullptr) << loader->errorString().toStdString();
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 4u);
    std::vector<QImage> icons;
    for (const char* name : {"TImgCheckBox", "TImgRadioButton", "TImgButton", "TButtonEx"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(entries.count(name), 1u);
        QDesignerCustomWidgetInterface* w = entries.at(name);
        EXPECT_EQ(w->group(), "TWVCL");
        // mid(1) drops the leading T: TImgCheckBox must give controls/ImgCheckBox.h.
        EXPECT_EQ(w->includeFile(), QStringLiteral("controls/%1.h").arg(QString(name).mid(1)));
        EXPECT_FALSE(w->toolTip().isEmpty());
        EXPECT_FALSE(w->whatsThis().isEmpty());
        EXPECT_FALSE(w->isContainer());
        EXPECT_TRUE(w->domXml().contains(QStringLiteral("class=\"%1\"").arg(name)));
        const QPixmap icon = w->icon().pixmap(24, 24);
        ASSERT_FALSE(icon.isNull());
        // pixmap() may return less than the size asked for, so a non-null icon alone would not
        // prove this.
        EXPECT_EQ(icon.size(), QSize(24, 24));
        // One common format, because images of different formats compare unequal; what has to
        // differ is the pixels.
        icons.push_back(icon.toImage().convertToFormat(QImage::Format_ARGB32));
    }
    // Each control has an icon of its own.
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j) EXPECT_NE(icons[i], icons[j]) << i << " " << j;
}

TEST_F(DesignerPlugin, EachCreatesAWorkingWidgetOfItsClass) {
    ASSERT_NE(collection, nullptr) << loader->errorString().toStdString();
    const auto entries = Entries();
    // Owns the created widgets as their parent, so they are destroyed at the end of this test,
    // before the loader is deleted.
    auto top = std::make_unique<QWidget>();
    top->resize(300, 200);
    std::map<QString, QWidget*> made;
    for (const auto& [name, entry] : entries) {
        QWidget* w = entry->createWidget(top.get());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(QString(w->metaObject()->className()), name);
        EXPECT_EQ(w->parentWidget(), top.get());
        made[name] = w;
    }
    // Shown only after the children exist: they become visible with their parent, whereas a child
    // added to a visible parent stays hidden until it is shown itself.
    top->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top.get()));

    // The published properties are there for a form to set.
    for (const char* p :
         {"Color", "AutoSize", "Alignment", "IndexOn", "IndexOff", "IndexDisOn", "IndexDisOff", "Checked"}) {
        EXPECT_TRUE(HasProperty(made["TImgCheckBox"], p)) << p;
        EXPECT_TRUE(HasProperty(made["TImgRadioButton"], p)) << p;
    }
    for (const char* p : {"BitmapMask", "BitmapMain", "BitmapClick", "BitmapRollover", "BitmapDisable"})
        EXPECT_TRUE(HasProperty(made["TImgButton"], p)) << p;
    for (const char* p : {"ColorEnabled", "ColorHot", "ColorClick", "ColorDisabled"})
        EXPECT_TRUE(HasProperty(made["TButtonEx"], p)) << p;
    // Qt's own check state is shown once, as Checked.
    const QMetaObject* mo = made["TImgCheckBox"]->metaObject();
    EXPECT_FALSE(mo->property(mo->indexOfProperty("checked")).isDesignable());
    EXPECT_TRUE(mo->property(mo->indexOfProperty("Checked")).isDesignable());
    const QMetaProperty alignment = mo->property(mo->indexOfProperty("Alignment"));
    EXPECT_TRUE(alignment.isEnumType());
    // The key behind the value 1, which the form test below expects after reading taRightJustify
    // from XML.
    EXPECT_STREQ(alignment.enumerator().valueToKey(1), "taRightJustify");

    // The check box: a click checks it and raises OnCheck at once.
    auto* box = qobject_cast<QAbstractButton*>(made["TImgCheckBox"]);
    ASSERT_NE(box, nullptr);
    box->setText("Check");
    QSignalSpy checks(box, SIGNAL(OnCheck(QObject*)));
    // The signal is found by its signature at run time; a wrong one leaves an invalid spy that
    // would count nothing.
    ASSERT_TRUE(checks.isValid());
    box->click();
    EXPECT_TRUE(box->property("Checked").toBool());
    EXPECT_EQ(checks.count(), 1);

    // The radio button: set from a form's property, its event follows later.
    QWidget* radio = made["TImgRadioButton"];
    // No layout places the widgets, so each gets a row of its own instead of sharing the parent's
    // corner.
    radio->move(0, 40);
    QSignalSpy radioChecks(radio, SIGNAL(OnCheck(QObject*)));
    // setProperty() returns false for an undeclared name, though it then adds a dynamic property,
    // so the result has to be checked.
    ASSERT_TRUE(radio->setProperty("Checked", true));
    EXPECT_EQ(radioChecks.count(), 0);
    // Delivers what the property change left pending. The count of 0 before and 1 after shows that
    // OnCheck is not raised inside the setter.
    QCoreApplication::processEvents();
    EXPECT_EQ(radioChecks.count(), 1);

    // The bitmap button takes its size from its main bitmap and clicks.
    QImage main(33, 29, QImage::Format_RGB32);
    main.fill(Qt::red);
    QWidget* bitmapButton = made["TImgButton"];
    bitmapButton->move(0, 80);
    ASSERT_TRUE(bitmapButton->setProperty("BitmapMain", QPixmap::fromImage(main)));
    // Two unequal, unusual sides, so neither a default size nor swapped sides would pass.
    EXPECT_EQ(bitmapButton->size(), QSize(33, 29));
    QSignalSpy bitmapClicks(bitmapButton, SIGNAL(clicked(bool)));
    QTest::mouseClick(bitmapButton, Qt::LeftButton, {}, QPoint(16, 14));
    EXPECT_EQ(bitmapClicks.count(), 1);
    EXPECT_EQ(bitmapButton->grab().toImage().pixel(16, 14), qRgb(255, 0, 0));

    // The gradient button draws its face in its colours and clicks.
    QWidget* buttonEx = made["TButtonEx"];
    buttonEx->setGeometry(0, 120, 97, 21);
    // The lowest byte is red: 0x123456 is drawn as red 0x56, green 0x34, blue 0x12.
    ASSERT_TRUE(buttonEx->setProperty("ColorEnabled", 0x123456u));
    EXPECT_EQ(buttonEx->grab().toImage().pixel(2, 2), qRgb(0x56, 0x34, 0x12));
    QSignalSpy exClicks(buttonEx, SIGNAL(clicked(bool)));
    // Without a position the click goes to the widget's centre.
    QTest::mouseClick(buttonEx, Qt::LeftButton);
    EXPECT_EQ(exClicks.count(), 1);
}

TEST_F(DesignerPlugin, FormLaidOutInDesignerSetsThePublishedProperties) {
    ASSERT_NE(collection, nullptr) << loader->errorString().toStdString();
    // A form as Designer saves it, read the way uic-free programs read one:
    // the loader makes the controls through the plugin.
    QByteArray form = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>300</width><height>200</height></rect></property>
  <widget class="TImgCheckBox" name="m_pIChbTimed">
   <property name="geometry"><rect><x>8</x><y>8</y><width>120</width><height>20</height></rect></property>
   <property name="text"><string>Timed</string></property>
   <property name="Color"><UInt>11837599</UInt></property>
   <property name="AutoSize"><bool>false</bool></property>
   <property name="Alignment"><enum>TImgToggle::taRightJustify</enum></property>
   <property name="IndexOn"><number>4</number></property>
   <property name="IndexOff"><number>5</number></property>
   <property name="IndexDisOn"><number>6</number></property>
   <property name="IndexDisOff"><number>7</number></property>
   <property name="Checked"><bool>true</bool></property>
  </widget>
  <widget class="TImgRadioButton" name="m_pIRdbAll">
   <property name="geometry"><rect><x>8</x><y>40</y><width>120</width><height>20</height></rect></property>
   <property name="Checked"><bool>true</bool></property>
  </widget>
  <widget class="TButtonEx" name="m_pBtnExOk">
   <property name="geometry"><rect><x>8</x><y>80</y><width>113</width><height>25</height></rect></property>
   <property name="text"><string>OK</string></property>
   <property name="ColorEnabled"><UInt>14606046</UInt></property>
  </widget>
  <widget class="TImgButton" name="m_pIBtnPlay">
   <property name="geometry"><rect><x>8</x><y>120</y><width>36</width><height>36</height></rect></property>
  </widget>
 </widget>
</ui>
)";
    // Reads the byte array in place, so form has to outlive the load.
    QBuffer buffer(&form);
    QUiLoader uiLoader;
    // Drops the default plugin folders, so that the controls come from the plugin under test. It
    // comes before addPluginPath(), whose folder it would otherwise remove too.
    uiLoader.clearPluginPaths();
    uiLoader.addPluginPath(QFileInfo(QStringLiteral(LEXORIN_DESIGNER_PLUGIN)).absolutePath());
    for (const char* name : {"TImgCheckBox", "TImgRadioButton", "TButtonEx", "TImgButton"})
        EXPECT_TRUE(uiLoader.availableWidgets().contains(name)) << name;
    // Loaded without a parent, so the caller owns the form; the controls go with it.
    std::unique_ptr<QWidget> top(uiLoader.load(&buffer));
    ASSERT_NE(top, nullptr) << uiLoader.errorString().toStdString();

    QWidget* box = top->findChild<QWidget*>("m_pIChbTimed");
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->metaObject()->className(), "TImgCheckBox");
    EXPECT_EQ(box->property("text").toString(), "Timed");
    // 11837599 in the form is 0xB4A09F.
    EXPECT_EQ(box->property("Color").toUInt(), 0xB4A09Fu);
    EXPECT_FALSE(box->property("AutoSize").toBool());
    EXPECT_EQ(box->property("Alignment").toInt(), 1);
    // Four different numbers, 4 to 7, so an index stored under another's name would show.
    EXPECT_EQ(box->property("IndexOn").toInt(), 4);
    EXPECT_EQ(box->property("IndexOff").toInt(), 5);
    EXPECT_EQ(box->property("IndexDisOn").toInt(), 6);
    EXPECT_EQ(box->property("IndexDisOff").toInt(), 7);
    EXPECT_TRUE(box->property("Checked").toBool());
    // The form sets the geometry first; text, AutoSize and the indices that follow must not have
    // resized the box.
    EXPECT_EQ(box->geometry(), QRect(8, 8, 120, 20));

    QWidget* radio = top->findChild<QWidget*>("m_pIRdbAll");
    ASSERT_NE(radio, nullptr);
    EXPECT_TRUE(radio->property("Checked").toBool());
    EXPECT_EQ(radio->focusPolicy(), Qt::StrongFocus);  // the checked button is the tab stop

    QWidget* ok = top->findChild<QWidget*>("m_pBtnExOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->property("ColorEnabled").toUInt(), 0xDEDEDEu);
    // The form gives this button no bitmap, so only its creation is checked.
    ASSERT_NE(top->findChild<QWidget*>("m_pIBtnPlay"), nullptr);
}
