/*
 * Finds the folders of the tests through a text file of "key=value" lines beside the running
 * program. The Qt functions look up one key with ValorePercorso and keep the result in a static,
 * so the file is read once per key. OpzioniLsanProve repeats the same search by hand, because it
 * runs before the C++ library can be relied on.
 */
#include "supporto/PercorsiProve.h"

#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Read with the standard library alone: the sanitizer asks for its options before main.
std::string ValorePercorso(const std::string& chiave)
{
    char eseguibile[4096];
    // readlink does not write a closing zero, so the string below is built from the returned
    // length.
    const ssize_t n = ::readlink("/proc/self/exe", eseguibile, sizeof eseguibile - 1);
    if (n <= 0)
        return {};
    std::string cartella(eseguibile, size_t(n));
    cartella.erase(cartella.rfind('/'));
    std::ifstream file(cartella + "/velmiran-prove.txt");
    std::string riga;
    while (std::getline(file, riga))
        if (riga.compare(0, chiave.size() + 1, chiave + "=") == 0)
            return riga.substr(chiave.size() + 1);
    return {};
}

QString Valore(const char* chiave)
{
    return QString::fromStdString(ValorePercorso(chiave));
}

} // namespace

QString CartellaSorgenti()
{
    static const QString v = Valore("sorgenti");
    return v;
}

QString CartellaFixtures()
{
    return CartellaSorgenti() + QStringLiteral("/tests/fixtures");
}

QString EseguibileVelmiran()
{
    static const QString v = Valore("eseguibile");
    return v;
}

QString CartellaSchermateXvfb()
{
    static const QString v = Valore("schermate");
    return v + QStringLiteral("/xvfb");
}

namespace {

char opzioniLsan[8192];
// Holds first the path of the program, then that of the text file, and finally the text itself.
char letturaLsan[8192];

// Appends testo to opzioniLsan at *n; the run-time library is not ready, so no str* calls.
__attribute__((no_sanitize("address", "undefined"))) void AccodaLsan(int* n, const char* testo, int quanti)
{
    // A negative quanti copies up to the closing zero, otherwise exactly quanti characters. The
    // last byte of the buffer is kept for the terminator.
    for (int i = 0; (quanti < 0 ? testo[i] != 0 : i < quanti) && *n < int(sizeof opzioniLsan) - 1; ++i)
        opzioniLsan[(*n)++] = testo[i];
    opzioniLsan[*n] = 0;
}

} // namespace

// Asked while the sanitizer starts, before its interceptors are ready: raw system calls and
// static buffers only.
__attribute__((no_sanitize("address", "undefined"))) const char* OpzioniLsanProve()
{
    // Reading at most 4000 of the 8192 bytes leaves room for the file name appended below.
    const ssize_t n = ::syscall(SYS_readlink, "/proc/self/exe", letturaLsan, 4000);
    if (n <= 0)
        return "";
    int fine = int(n);
    // Steps back to just after the last slash, so the file name replaces the program's name.
    while (fine > 0 && letturaLsan[fine - 1] != '/')
        --fine;
    const char nomeFile[] = "velmiran-prove.txt";
    for (int i = 0; nomeFile[i] != 0; ++i)
        letturaLsan[fine++] = nomeFile[i];
    letturaLsan[fine] = 0;
    const int fd = int(::syscall(SYS_openat, AT_FDCWD, letturaLsan, O_RDONLY));
    if (fd < 0)
        return "";
    // The path is no longer needed once the file is open, so its buffer can take the contents.
    const ssize_t letti = ::syscall(SYS_read, fd, letturaLsan, sizeof letturaLsan - 1);
    ::syscall(SYS_close, fd);
    if (letti <= 0)
        return "";
    letturaLsan[letti] = 0;
    const char chiave[] = "sorgenti=";
    const int lunghezzaChiave = int(sizeof chiave) - 1;
    for (int i = 0; i + lunghezzaChiave <= letti; ++i) {
        // The key counts only at the start of the text or right after a line end.
        bool uguale = i == 0 || letturaLsan[i - 1] == '\n';
        for (int j = 0; uguale && j < lunghezzaChiave; ++j)
            uguale = letturaLsan[i + j] == chiave[j];
        if (!uguale)
            continue;
        int quanti = 0;
        while (letturaLsan[i + lunghezzaChiave + quanti] != 0 && letturaLsan[i + lunghezzaChiave + quanti] != '\n')
            ++quanti;
        int k = 0;
        // A line "sorgenti=/a" gives
        // "suppressions=/a/tests/supporto/lsan.supp:print_suppressions=0".
        AccodaLsan(&k, "suppressions=", -1);
        AccodaLsan(&k, letturaLsan + i + lunghezzaChiave, quanti);
        AccodaLsan(&k, "/tests/supporto/lsan.supp:print_suppressions=0", -1);
        return opzioniLsan;
    }
    return "";
}
