// The save dialog of the programs and Qt's Japanese texts, answered the way
// a student would.
#include "base/ui/program_start.h"
#include "base/ui/save_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

using namespace ruvo;

namespace {

// Runs `act` on the dialog once it is open (from inside its exec()).
void when_open(std::function<void(QFileDialog&)> act) {
    // A zero-delay timer fires only once an event loop runs, here the dialog's own exec(), and
    // QTRY_VERIFY keeps polling until the dialog is the active modal widget. act is captured by
    // copy, so it outlives the call to when_open.
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
        act(*qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
    });
}

// A home folder of its own for the test: HOME moved there, the documents
// folder made or not.
struct Home {
    QTemporaryDir dir;
    // The old HOME is read as the object is made, before the constructor body replaces it, and the
    // destructor puts it back.
    QByteArray before = qgetenv("HOME");
    explicit Home(bool documents) {
        qputenv("HOME", QFile::encodeName(dir.path()));
        qunsetenv("XDG_CONFIG_HOME"); // no user-dirs.dirs: the documents folder is ~/Documents
        if (documents) QDir(dir.path()).mkdir(QStringLiteral("Documents"));
    }
    ~Home() { qputenv("HOME", before); }
    // The path of a name inside the temporary home.
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)); }
};

} // namespace

class SaveDialogTest : public QObject {
    Q_OBJECT
  private slots:
    // Loads Qt's own Japanese texts once for every test, and the checks on the dialog's button
    // text rely on it.
    void initTestCase() { QVERIFY(install_qt_japanese(*qApp)); }

    // Each text must differ from the English and contain at least one character from U+3000 up,
    // where the Japanese scripts lie, so a translation that only changes the English wording
    // fails.
    void qtsOwnTextsAreJapanese() {
        // The message boxes' buttons, the file dialog and the entries' menu.
        const struct {
            const char *context, *english;
        } texts[] = {{"QPlatformTheme", "Cancel"}, {"QPlatformTheme", "&Yes"},     {"QPlatformTheme", "&No"},
                     {"QFileDialog", "Look in:"},  {"QFileDialog", "File &name:"}, {"QLineEdit", "&Undo"},
                     {"QLineEdit", "Select All"}};
        for (const auto& t : texts) {
            const QString shown = QCoreApplication::translate(t.context, t.english);
            QVERIFY2(shown != QLatin1String(t.english), t.english);
            QVERIFY2(std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.unicode() >= 0x3000; }),
                     qPrintable(shown));
        }
    }

    // Runs once with a Documents folder and once without it. Paths are compared in canonical form,
    // which resolves any links in the temporary path. The dialog is cancelled, so ask_save_file
    // must return an empty string, and the dialog must have opened in the folder save_start_folder
    // reports.
    void startsInTheDocumentsFolderElseHome() {
        for (bool documents : {true, false}) {
            Home home(documents);
            const QString expected = documents ? home.path("Documents") : home.dir.path();
            QCOMPARE(QDir(save_start_folder()).canonicalPath(), QDir(expected).canonicalPath());
            QString opened_in;
            when_open([&](QFileDialog& d) {
                opened_in = d.directory().canonicalPath();
                d.reject();
            });
            QCOMPARE(ask_save_file(nullptr, QStringLiteral("CSV保存"), QStringLiteral("CSV (*.csv)"),
                                   QStringLiteral("ruvo_log.csv")),
                     QString());
            QCOMPARE(opened_in, QDir(expected).canonicalPath());
        }
    }

    // The file dialog in Japanese, listing in detail; a click on a program
    // file and Save is refused inside the dialog, which stays open.
    void aProgramFileIsRefusedBeforeTheOverwriteQuestion() {
        Home home(true);
        const QString work = home.path("work");
        QDir().mkpath(work);
        const QString before = QDir::currentPath();
        // The current folder becomes the working folder, so the preset written there counts as a
        // program file.
        QDir::setCurrent(work);
        QFile presets(QDir(work).filePath(QStringLiteral("orbit_p7.csv")));
        QVERIFY(presets.open(QIODevice::WriteOnly));
        presets.write("\"種子島から\",30\r\n");
        presets.close();

        QString refusal, save_text;
        bool stayed_open = false, detailed = false;
        // Records the accept button's text and whether the dialog lists in detail, then selects
        // the preset and accepts. The refusal box opens from inside that accept, so a second
        // zero-delay timer is queued first to read the box and close it. Once accept returns, the
        // dialog must still be visible. Selecting an unrelated name and accepting again then ends
        // ask_save_file.
        when_open([&](QFileDialog& d) {
            auto* box = d.findChild<QDialogButtonBox*>();
            // With no button box found, the loop runs over an empty list and save_text stays
            // empty, which the check after the dialog reports.
            for (QAbstractButton* b : box ? box->buttons() : QList<QAbstractButton*>())
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) save_text = b->text();
            detailed = d.viewMode() == QFileDialog::Detail && d.findChild<QTreeView*>();
            d.selectFile(presets.fileName());
            QTimer::singleShot(0, [&] {
                QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
                auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                refusal = m->text();
                m->accept();
            });
            // QFileDialog's accept is not public, so the cast reaches the public QDialog::accept.
            // Since accept is virtual, the call still runs the file dialog's override.
            static_cast<QDialog&>(d).accept();
            stayed_open = d.isVisible();
            d.selectFile(QDir(work).filePath(QStringLiteral("runs.csv")));
            static_cast<QDialog&>(d).accept();
        });
        const QString chosen = ask_save_file(nullptr, QStringLiteral("CSV保存"),
                                             QStringLiteral("CSV (*.csv)"), QStringLiteral("ruvo_log.csv"));
        // The folder is put back before the checks, because a failing QVERIFY returns from the
        // test at once.
        QDir::setCurrent(before);
        // The accept button must show a translated text, not Qt's English default.
        QVERIFY2(!save_text.isEmpty() && save_text != QStringLiteral("&Save"), qPrintable(save_text));
        QVERIFY(detailed);
        QVERIFY(stayed_open);
        QVERIFY2(refusal.contains(QStringLiteral("orbit_p7.csv")) &&
                     refusal.contains(QStringLiteral("プログラムが読み込むファイル")),
                 qPrintable(refusal));
        QCOMPARE(QFileInfo(chosen).fileName(), QStringLiteral("runs.csv"));
        // Reading the preset back byte for byte shows that the refused save left it untouched.
        QVERIFY(presets.open(QIODevice::ReadOnly));
        QCOMPARE(presets.readAll(), QByteArray("\"種子島から\",30\r\n"));
    }
};

QTEST_MAIN(SaveDialogTest)
#include "save_dialog_test.moc"
