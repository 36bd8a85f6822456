// The program writes nothing: a scripted session of the real window and dictionary (start,
// browse, type-ahead, search, copy, drop, interface language, display order, about panel,
// close) runs with the home, the XDG folders (on Windows the user's profile and application data
// folders), the temporary folder and the working directory all pointing into a fresh sandbox,
// and afterwards (with the window closed, and again once the application is gone) no file or
// folder in the sandbox has been created, changed or removed. On Windows no key under the
// user's registry software key has been created or changed either.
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
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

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

#ifdef Q_OS_WIN
// Every key under the user's software key, by its path, with its last-write time standing in for
// the content hash: the time moves when a value of the key is set or removed.
void AddRegistryKeys(HKEY key, const std::string& path, TSnapshot* snapshot)
{
    FILETIME written{};
    DWORD subkeys = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &written)
        != ERROR_SUCCESS)
        return;
    TEntryState state;
    state.contentHash = (size_t(written.dwHighDateTime) << 32) | written.dwLowDateTime;
    (*snapshot)[path] = state;
    for (DWORD i = 0; i < subkeys; ++i) {
        wchar_t name[256];
        DWORD length = 256;
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        HKEY subkey = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &subkey) != ERROR_SUCCESS)
            continue;
        AddRegistryKeys(subkey, path + '\\' + QString::fromWCharArray(name, int(length)).toStdString(), snapshot);
        RegCloseKey(subkey);
    }
}
#endif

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
        snapshot[fs::relative(it->path(), root).generic_string()] = state;
    }
    TEntryState rootState;
    rootState.directory = true;
    rootState.modified = fs::last_write_time(root);
    snapshot["."] = rootState;
#ifdef Q_OS_WIN
    HKEY software = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &software) == ERROR_SUCCESS) {
        AddRegistryKeys(software, "HKEY_CURRENT_USER\\Software", &snapshot);
        RegCloseKey(software);
    }
#endif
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
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/termario-nothing-written-XXXXXX"));
        if (!dir.isValid())
            return;
        dir.setAutoRemove(false);
        root = fs::path(dir.path().toStdU16String());
#ifdef Q_OS_WIN
        const std::pair<const char*, const char*> places[] = {{"USERPROFILE", "home"},
                                                              {"APPDATA", "roaming"},
                                                              {"LOCALAPPDATA", "local"},
                                                              {"TEMP", "tmp"},
                                                              {"TMP", "tmp"}};
#else
        const std::pair<const char*, const char*> places[]
            = {{"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
               {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "runtime"},
               {"TMPDIR", "tmp"}};
#endif
        for (const auto& [variable, folder] : places) {
            const fs::path place = root / folder;
            fs::create_directory(place);
            qputenv(variable, QString::fromStdU16String(place.u16string()).toLocal8Bit());
        }
        std::error_code error;
        if (fs::exists(root / "runtime"))
            fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace, error);
        // A working directory with something in it, to see it neither changed nor removed.
        fs::create_directory(root / "work");
        std::ofstream(root / "work" / "notes.txt") << "left alone\n";
        fs::current_path(root / "work", error);
        ok = !error;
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
