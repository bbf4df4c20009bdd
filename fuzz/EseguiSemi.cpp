// Without libFuzzer: the target runs once on every file given, or on every file of a folder
// given, so the seeds work as a check with any compiler.

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione);

int main(int argc, char** argv)
{
    int eseguiti = 0;
    auto esegue = [&](const QString& percorso) {
        QFile f(percorso);
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QByteArray byte = f.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(byte.constData()), size_t(byte.size()));
        ++eseguiti;
    };
    for (int i = 1; i < argc; ++i) {
        const QString argomento = QFile::decodeName(argv[i]);
        if (QFileInfo(argomento).isDir()) {
            QDirIterator it(argomento, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                esegue(it.next());
        } else {
            esegue(argomento);
        }
    }
    std::printf("%d file eseguiti\n", eseguiti);
    return 0;
}
