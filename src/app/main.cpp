// Lexorin's entry: the application object of Qt first, then the shared data
// file and the application object, which are gone again before Qt's.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "app/App.h"
#include "base/File.h"
#include "controls/Resources.h"
#include "platform/Translations.h"
#include "workspace/MainWnd.h"

namespace {

// An exception must not unwind through Qt's event loop; show it and end.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* e) override {
        try {
            return QApplication::notify(receiver, e);
        } catch (const std::exception& ex) {
            ShowException(ex.what());
        } catch (...) {
            ShowException("Unknown exception");
        }
        QCoreApplication::exit(1);
        return false;
    }

    static void ShowException(const char* what) {
        QMessageBox::critical(nullptr, "Lexorin", QString::fromUtf8(what));
    }
};

}  // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    // The program ends when the main window has exited, not when a message
    // box shown during start-up happens to be the last window to close.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName("Lexorin");
    QApplication::setStyle("Fusion");
    InitAppResources();
    // The help window and Qt's own texts follow the system's language, as
    // the system's own windows do.
    lexorin::InstallPlatformTranslations();

    int rc = 0;
    try {
        CFile appFile;
        g_AppFile = &appFile;
        {
            CApp theApp;
            g_App = &theApp;
            // The loop runs only for a program that could start up; its first
            // show of the main window starts the program. A start-up that
            // ended on its error message ends the program with a failure.
            if (theApp.Init() == 1) {
                theApp.GetAppUI()->GetMainWnd()->ShowMain();
                rc = QApplication::exec();
            } else {
                rc = 1;
            }
        }
        // Only now: the members of the application object may still reach it
        // while they are destroyed.
        g_App = nullptr;
        g_AppFile = nullptr;
    } catch (const std::exception& ex) {
        TApplication::ShowException(ex.what());
        rc = 1;
    }
    return rc;
}
