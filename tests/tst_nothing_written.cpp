// The program writes nothing: a scripted session of the real window and dictionary (start,
// browse, type-ahead, search, copy, drop, interface language, display order, about panel,
// close) runs with the home, the XDG folders, the temporary folder and the working directory
// all pointing into a fresh sandbox, and afterwards (with the window closed, and again once the
// application is gone) no file or folder in the sandbox has been created, changed or removed.
// The environment must be in place before the application exists, hence the main of our own.
//
// Written by a platform library of its own accord, and so allowed:
//   $XDG_CACHE_HOME/fontconfig/  fontconfig keeps a per-user cache of the font folders it
//                                scanned when the system cache (/var/cache/fontconfig) is missing
//                                or older than a font folder; it does so for every program that
//                                lists fonts, and the program has no say in it.
// Not seen here because the variable is set, as every login session sets it: with
// XDG_RUNTIME_DIR unset, QtGui itself creates $TMPDIR/runtime-$USER while the application
// starts (it looks there for a Wayland socket before choosing a platform).
#include "Artwork.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "Skin.h"
#include "frmMain.h"
#include "modData.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

using namespace Termario;
namespace fs = std::filesystem;

namespace {

struct TEntryState {
    bool directory = false;
    uintmax_t size = 0;
    fs::file_time_type modified;
    size_t contentHash = 0;

    bool operator==(const TEntryState&) const = default;
};

// Everything under root, by path relative to it. A folder's time stamp is recorded too: it moves
// when a file is created and removed again inside it.
using TSnapshot = std::map<std::string, TEntryState>;

TSnapshot TakeSnapshot(const fs::path& root)
{
    TSnapshot snapshot;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        TEntryState state;
        state.directory = it->is_directory();
        state.modified = it->last_write_time();
        if (!state.directory) {
            state.size = it->file_size();
            std::ifstream in(it->path(), std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            state.contentHash = std::hash<std::string>{}(content);
        }
        snapshot[fs::relative(it->path(), root).string()] = state;
    }
    TEntryState rootState;
    rootState.directory = true;
    rootState.modified = fs::last_write_time(root);
    snapshot["."] = rootState;
    return snapshot;
}

bool AllowedPlatformCache(const std::string& path)
{
    return path.rfind("cache/fontconfig", 0) == 0;
}

// What differs between two snapshots, one line per path; the allowed caches are named apart.
QStringList Differences(const TSnapshot& before, const TSnapshot& after, QStringList* allowed)
{
    QStringList changes;
    const auto note = [&](const std::string& path, const char* what) {
        const QString line = QString::fromStdString(path) + QLatin1String(": ") + QLatin1String(what);
        if (AllowedPlatformCache(path) || path == "cache") // the cache folder gains fontconfig's
            allowed->append(line);
        else
            changes.append(line);
    };
    for (const auto& [path, state] : after) {
        const auto old = before.find(path);
        if (old == before.end())
            note(path, "created");
        else if (!(old->second == state))
            note(path, "changed");
    }
    for (const auto& [path, state] : before)
        if (!after.contains(path))
            note(path, "removed");
    return changes;
}

// The sandbox: every place a program may write to by convention, and the working directory.
struct TSandbox {
    fs::path root;
    bool ok = false;

    TSandbox()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/termario-nothing-written-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return;
        root = pattern;
        const std::pair<const char*, const char*> places[]
            = {{"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
               {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "runtime"},
               {"TMPDIR", "tmp"}};
        for (const auto& [variable, folder] : places) {
            const fs::path dir = root / folder;
            fs::create_directory(dir);
            setenv(variable, dir.c_str(), 1);
        }
        fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        // A working directory with something in it, to see it neither changed nor removed.
        fs::create_directory(root / "work");
        std::ofstream(root / "work" / "notes.txt") << "left alone\n";
        ok = chdir((root / "work").c_str()) == 0;
    }

    ~TSandbox()
    {
        if (!root.empty()) {
            std::error_code error;
            fs::current_path(root.parent_path(), error);
            fs::remove_all(root, error);
        }
    }
};

TSandbox* g_sandbox = nullptr;
TSnapshot g_before;

} // namespace

class TstNothingWritten : public QObject {
    Q_OBJECT

private slots:
    void session();
    void nothingWritten();
};

// The session does what a user does, through the window's own controls and handlers.
void TstNothingWritten::session()
{
    QStringList messages;
    {
        TfMain w(ThisProduct(), BuiltInContent());
        w.SetMessageSink([&](const QString& m) { messages << m; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.CloseAboutPanel();

        // Browse: a letter, type-ahead, back to the start letter.
        QTest::keyClicks(w.EditSearch, QStringLiteral("c"));
        QVERIFY(w.lvResults->RowCount() > 0);
        QTest::keyClicks(w.EditSearch, QStringLiteral("am"));
        w.timerListViewSearchTimer();
        QTest::keyClick(w.EditSearch, Qt::Key_Down);
        w.EditSearch->clear();
        w.timerFirstLetterSearchTimer();

        // Search, copy the first row's term, drop a text.
        QTest::keyClicks(w.EditSearch, QStringLiteral("gare"));
        QTest::keyClick(w.EditSearch, Qt::Key_Return);
        QVERIFY(w.lvResults->RowCount() > 0);
        w.miResultsCopyClick();
        QVERIFY(!QGuiApplication::clipboard()->text().isEmpty());
        w.DropTextTarget1Drop(QStringLiteral("voie"));
        QVERIFY(!w.lblResultsCount->text().isEmpty());

        // Interface language and display order, both ways.
        w.rbIntLang2->click();
        w.rbDisplayOrder2->click();
        w.rbIntLang1->click();
        w.rbDisplayOrder1->click();

        // The about panel, then close from the system menu.
        w.miAboutClick();
        w.CloseAboutPanel();
        w.miClose->trigger();
        QTRY_VERIFY(!w.isVisible());
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void TstNothingWritten::nothingWritten()
{
    QStringList allowed;
    const QStringList changes = Differences(g_before, TakeSnapshot(g_sandbox->root), &allowed);
    if (!allowed.isEmpty())
        qInfo("platform caches: %s", qPrintable(allowed.join(QStringLiteral(", "))));
    QVERIFY2(changes.isEmpty(), qPrintable(changes.join(QLatin1Char('\n'))));
}

int main(int argc, char** argv)
{
    TSandbox sandbox;
    if (!sandbox.ok) {
        std::fprintf(stderr, "could not set up the sandbox\n");
        return 1;
    }
    g_sandbox = &sandbox;
    g_before = TakeSnapshot(sandbox.root);

    int failures = 0;
    {
        QApplication application(argc, argv);
        ApplySkin(application);
        QApplication::setWindowIcon(QIcon(Artwork::ApplicationIcon(256)));
        QApplication::setDesktopFileName(QStringLiteral("org.example.termario"));
        TstNothingWritten test;
        failures = QTest::qExec(&test, argc, argv);
    }

    // Nothing either once the application has shut down.
    QStringList allowed;
    const QStringList changes = Differences(g_before, TakeSnapshot(sandbox.root), &allowed);
    for (const QString& change : changes)
        std::fprintf(stderr, "FAIL!  : written after shutdown: %s\n", qPrintable(change));
    return failures + (changes.isEmpty() ? 0 : 1);
}

#include "tst_nothing_written.moc"
