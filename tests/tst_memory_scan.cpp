// What a run promises to wipe is gone from the process once the run is over. After a listing and
// a full search with the window idle, and where a run ended in a frame that is still live, no
// writable memory of the process (heap, stacks of every thread, anonymous maps, libraries' data)
// holds the assembled passphrase, the derived key, the masking keys of the key schedule or the
// initial register; a control text that the program does hold (a term it shows or opened) must
// be found, so that a scan that reads nothing fails.
//
// The scan runs on a thread of its own while the tested thread waits in its event loop, so that
// the stack its work used is scanned as the work left it.
//
// The test itself must hold none of these either, or it would find itself: a child process
// computes them and hands them over masked (XOR with random bytes the test drew before the
// fork), and the scan compares masked. Linux only (/proc/self/maps, /proc/self/mem).
#include "Cast256Lanes.h"
#include "DictionaryStore.h"
#include "KeyPress.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "frmMain.h"
#include "modData.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <cryptopp/sha.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Termario;
using namespace Qt::StringLiterals;

#if defined(Q_OS_LINUX)
namespace {

constexpr size_t kMaxNeedle = 64;

// One byte string looked for, masked: bytes[i] ^ mask[i] is the real byte.
struct TNeedle {
    std::string name;
    size_t length = 0;
    std::array<uint8_t, kMaxNeedle> masked{};
};

std::array<uint8_t, kMaxNeedle> g_mask;

TNeedle Masked(const std::string& name, const uint8_t* bytes, size_t length)
{
    TNeedle n;
    n.name = name;
    n.length = std::min(length, kMaxNeedle);
    for (size_t i = 0; i < n.length; ++i)
        n.masked[i] = bytes[i] ^ g_mask[i];
    return n;
}

bool WriteAll(int fd, const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size)
{
    auto* p = static_cast<uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// In the child: the run's key material as the program derives it, written masked to fd.
[[noreturn]] void WriteSecretNeedles(int fd)
{
    const TProductValues& product = ThisProduct();
    const QString passphrase = product.strKeyPrefix + HexToStr(product.strKeyHex);
    std::vector<uint8_t> utf16le;
    for (QChar c : passphrase) {
        utf16le.push_back(uint8_t(c.unicode() & 0xFF));
        utf16le.push_back(uint8_t(c.unicode() >> 8));
    }
    uint8_t key[CryptoPP::SHA1::DIGESTSIZE];
    CryptoPP::SHA1().CalculateDigest(key, utf16le.data(), utf16le.size());
    TCast256Schedule schedule;
    static_cast<void>(Cast256KeySchedule(key, sizeof key, schedule));
    const uint8_t zeros[16] = {};
    uint8_t initialRegister[16];
    Cast256EncryptBlock(schedule, zeros, initialRegister);
    // The register as our core holds it: four words in the machine's byte order.
    uint32_t words[4];
    for (int w = 0; w < 4; ++w)
        words[w] = uint32_t(initialRegister[4 * w]) << 24 | uint32_t(initialRegister[4 * w + 1]) << 16
            | uint32_t(initialRegister[4 * w + 2]) << 8 | uint32_t(initialRegister[4 * w + 3]);

    std::vector<TNeedle> needles;
    needles.push_back(Masked("the assembled passphrase (UTF-16LE)", utf16le.data(), utf16le.size()));
    needles.push_back(Masked("the derived key", key, sizeof key));
    for (size_t r = 0; r < schedule.masking.size(); ++r)
        needles.push_back(Masked("the masking keys of quad-round " + std::to_string(r),
                                 reinterpret_cast<const uint8_t*>(schedule.masking[r].data()), 16));
    needles.push_back(Masked("the initial register", initialRegister, sizeof initialRegister));
    needles.push_back(Masked("the initial register as words", reinterpret_cast<const uint8_t*>(words), sizeof words));
    const uint32_t count = uint32_t(needles.size());
    bool ok = WriteAll(fd, &count, 4);
    for (const TNeedle& n : needles) {
        const uint32_t nameLength = uint32_t(n.name.size());
        const uint32_t length = uint32_t(n.length);
        ok = ok && WriteAll(fd, &nameLength, 4) && WriteAll(fd, n.name.data(), n.name.size())
            && WriteAll(fd, &length, 4) && WriteAll(fd, n.masked.data(), n.masked.size());
    }
    ::_exit(ok ? 0 : 1);
}

std::vector<TNeedle> SecretNeedles(QString& error)
{
    std::vector<TNeedle> needles;
    int fds[2];
    if (::pipe(fds) != 0) {
        error = u"no pipe"_s;
        return needles;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        WriteSecretNeedles(fds[1]);
    }
    ::close(fds[1]);
    uint32_t count = 0;
    bool ok = child > 0 && ReadAll(fds[0], &count, 4) && count < 100;
    for (uint32_t i = 0; ok && i < count; ++i) {
        TNeedle n;
        uint32_t nameLength = 0, length = 0;
        ok = ReadAll(fds[0], &nameLength, 4) && nameLength < 200;
        if (ok) {
            n.name.resize(nameLength);
            ok = ReadAll(fds[0], n.name.data(), nameLength) && ReadAll(fds[0], &length, 4) && length <= kMaxNeedle
                && ReadAll(fds[0], n.masked.data(), n.masked.size());
            n.length = length;
        }
        needles.push_back(n);
    }
    ::close(fds[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        error = u"the child that derives the key material failed"_s;
    return needles;
}

struct TRegion {
    quintptr begin;
    quintptr end;
    QString line;
};

// Every readable and writable mapping: heap, stacks, anonymous maps, libraries' data.
std::vector<TRegion> WritableRegions()
{
    std::vector<TRegion> regions;
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        return regions;
    for (const QByteArray& raw : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = raw.simplified().split(' ');
        if (fields.size() < 2 || !fields[1].startsWith("rw"))
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        if (raw.contains("[vvar") || raw.contains("[vsyscall]"))
            continue;
        regions.push_back(
            {range[0].toULongLong(nullptr, 16), range[1].toULongLong(nullptr, 16), QString::fromLatin1(raw)});
    }
    return regions;
}

struct TFound {
    size_t needle;
    QString where;
};

// Reads the regions through /proc/self/mem (a page that cannot be read is skipped) into a buffer
// of its own that is left out of the scan, and looks for every needle.
std::vector<TFound> Scan(const std::vector<TNeedle>& needles, quint64& scannedBytes)
{
    std::vector<TFound> found;
    scannedBytes = 0;
    constexpr size_t kChunk = 1 << 20;
    auto* buffer = static_cast<uint8_t*>(
        ::mmap(nullptr, kChunk + kMaxNeedle, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    const int mem = ::open("/proc/self/mem", O_RDONLY);
    if (buffer == MAP_FAILED || mem < 0)
        return found;
    const quintptr own = reinterpret_cast<quintptr>(buffer);
    // A first filter on the low two bytes of each needle's first four, unmasked on the fly.
    std::vector<uint8_t> maybe(65536, 0);
    for (const TNeedle& n : needles)
        maybe[(n.masked[0] ^ g_mask[0]) | (n.masked[1] ^ g_mask[1]) << 8] = 1;
    for (const TRegion& region : WritableRegions()) {
        if (region.begin <= own && own < region.end)
            continue;
        if (region.end - region.begin > (quintptr(1) << 32))
            continue; // a reservation, not memory in use
        for (quintptr at = region.begin; at < region.end; at += kChunk) {
            const size_t want = size_t(std::min<quintptr>(kChunk + kMaxNeedle, region.end - at));
            const ssize_t got = ::pread(mem, buffer, want, off_t(at));
            if (got <= 0)
                continue;
            scannedBytes += quint64(std::min<ssize_t>(got, ssize_t(kChunk)));
            const size_t limit = std::min<size_t>(size_t(got), kChunk);
            for (size_t i = 0; i + 1 < size_t(got) && i < limit; ++i) {
                if (!maybe[buffer[i] | buffer[i + 1] << 8])
                    continue;
                for (size_t k = 0; k < needles.size(); ++k) {
                    const TNeedle& n = needles[k];
                    if (i + n.length > size_t(got))
                        continue;
                    size_t j = 0;
                    while (j < n.length && (buffer[i + j] ^ g_mask[j]) == n.masked[j])
                        ++j;
                    if (j == n.length)
                        found.push_back({k,
                                         u"%1 at 0x%2 in %3"_s.arg(QString::fromStdString(n.name))
                                             .arg(quint64(at + i), 0, 16)
                                             .arg(region.line)});
                }
            }
        }
    }
    ::close(mem);
    ::munmap(buffer, kChunk + kMaxNeedle);
    return found;
}

// The scan runs on a thread of its own while this thread waits in its event loop, as an idle
// window does: the stack below it stays as the work before left it. The control (a text that
// must be found) is masked straight from where the program keeps it; every finding of a secret
// is a failure.
void ScanWhileIdle(const std::vector<TNeedle>& secrets, const QString& controlText)
{
    QVERIFY(controlText.size() >= 4);
    std::vector<TNeedle> needles = secrets;
    TNeedle control;
    control.name = "the control";
    control.length = std::min(size_t(controlText.size()) * 2, kMaxNeedle);
    const auto* units = reinterpret_cast<const uint8_t*>(controlText.utf16());
    for (size_t i = 0; i < control.length; ++i)
        control.masked[i] = units[i] ^ g_mask[i];
    needles.push_back(control);

    quint64 scanned = 0;
    std::vector<TFound> found;
    std::atomic<bool> scanDone{false};
    std::thread scanner([&] {
        found = Scan(needles, scanned);
        scanDone = true;
    });
    const bool finished = QTest::qWaitFor([&] { return scanDone.load(); }, 120000);
    scanner.join();
    QVERIFY2(finished, "the scan took more than two minutes");
    qInfo("scanned %llu MB of writable memory", scanned >> 20);
    QStringList leaks;
    bool controlFound = false;
    for (const TFound& f : found) {
        if (f.needle == needles.size() - 1)
            controlFound = true;
        else
            leaks << f.where;
    }
    QVERIFY2(controlFound, "the scan did not find the control text: it read nothing useful");
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(u"\n"_s)));
}

} // namespace
#endif

class TestMemoryScan : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingLeftAfterListingAndSearch();
    void nothingLeftWhereARunEnded();

#if defined(Q_OS_LINUX)
private:
    std::vector<TNeedle> m_secrets;
#endif
};

void TestMemoryScan::initTestCase()
{
#if !defined(Q_OS_LINUX)
    QSKIP("the scan reads /proc/self: Linux only");
#else
    for (uint8_t& b : g_mask)
        b = uint8_t(QRandomGenerator::system()->bounded(1, 256));
    QString error;
    m_secrets = SecretNeedles(error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(m_secrets.size(), size_t(16));
#endif
}

void TestMemoryScan::nothingLeftAfterListingAndSearch()
{
#if defined(Q_OS_LINUX)
    TfMain w(ThisProduct(), BuiltInContent());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (!w.pAbout->isHidden())
        w.timerAboutTimer();
    // A listing: the first letter lists its group.
    Termario::Testing::TypeKeys(w.EditSearch, u"c"_s);
    QVERIFY(w.lvResults->Model()->Rows() > 0);
    // A full search over every slot.
    Termario::Testing::TypeKeys(w.EditSearch, u"gare"_s);
    QTest::keyClick(w.EditSearch, Qt::Key_Return);
    const TResultsModel* model = w.lvResults->Model();
    QVERIFY(model->Rows() > 0);
    // The window idle: pending events handled, the pool's threads back to waiting.
    QTest::qWait(500);

    // The control: the first row's term, as the list holds it.
    ScanWhileIdle(m_secrets, model->Caption(0));
#endif
}

// A run made, used and ended in a frame that stays live, on the thread that opens: its memory
// and the stack its work used below it are scanned as the run left them.
void TestMemoryScan::nothingLeftWhereARunEnded()
{
#if defined(Q_OS_LINUX)
    const TProductValues& product = ThisProduct();
    TDictionaryStore store;
    store.Build(BuiltInContent());
    std::vector<const QString*> sealed;
    for (size_t slot = 0; slot < 40; ++slot)
        sealed.push_back(&store.arrEntriesA[slot].SealedTerm());
    std::vector<QString> opened(sealed.size());
    std::optional<TOpeningRun> run;
    run.emplace(product.strKeyPrefix, HexToStr(product.strKeyHex));
    run->OpenEach(sealed, opened);
    run.reset();
    // The control: an opened term.
    ScanWhileIdle(m_secrets, *std::max_element(opened.begin(), opened.end(), [](const QString& a, const QString& b) {
                      return a.size() < b.size();
                  }));
#endif
}

QTEST_MAIN(TestMemoryScan)
#include "tst_memory_scan.moc"
