// Saves PNGs of any window of the three programs, drawn offscreen as a user sees it.
//   Schermata <Classe> <file.png> [larghezza altezza]
//     Without a size: the window alone. With one: a screen of that size, the window where the
//     program puts it, over the windows it is opened from, each with a plain title bar.
//     A window with tabs gives one PNG per tab: file.png for the tab it opens on, then
//     file-2.png, file-3.png … for the others.
//   Schermata --elenco
//   Schermata --tutte <cartella>      (the PNGs of every registered window, without a screen)

#include "core/finestre/Avvio.h"
#include "core/RegistroFinestre.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int AltezzaTitolo = 24;

void Assesta()
{
    // Layouts and deferred painting settle before the picture.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The windows the given one is opened from, outermost first, then the window itself.
QList<QWidget*> Catena(QWidget* finestra)
{
    QList<QWidget*> catena;
    for (QWidget* w = finestra; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        catena.prepend(w);
    return catena;
}

void DisegnaFinestra(QPainter& p, QWidget* w)
{
    const QRect g = w->geometry();
    const QRect f = w->frameGeometry();
    // A window is placed by its frame; where the platform gives no real frame, the window
    // manager's title bar is drawn at that place and the client area below it, as a desktop
    // shows a window on its first appearance.
    const bool cornice = g.top() - f.top() >= AltezzaTitolo / 2;
    const bool conTitolo = !(w->windowFlags() & Qt::FramelessWindowHint);
    const QRect titolo = cornice ? QRect(f.left(), f.top(), f.width(), g.top() - f.top())
                                 : QRect(f.left(), f.top(), g.width(), conTitolo ? AltezzaTitolo : 0);
    const QPoint cliente = cornice ? g.topLeft() : QPoint(f.left(), titolo.bottom() + 1);
    if (conTitolo) {
        p.fillRect(titolo, QColor(0x2b, 0x4f, 0x8a));
        p.setPen(Qt::white);
        QFont carattere = p.font();
        carattere.setBold(true);
        p.setFont(carattere);
        p.drawText(titolo.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle());
    }
    const QPixmap immagine = w->grab();
    p.drawPixmap(cliente, immagine);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawRect(
        QRect(f.topLeft(), QSize(immagine.width(), cliente.y() - f.top() + immagine.height())).adjusted(0, 0, -1, -1));
}

QImage Immagine(QWidget* finestra, bool conSchermo)
{
    if (!conSchermo)
        return finestra->grab().toImage();
    const QRect schermo = finestra->screen()->geometry();
    QImage immagine(schermo.size(), QImage::Format_RGB32);
    immagine.fill(QColor(0x5a, 0x7d, 0x9a));
    QPainter p(&immagine);
    p.translate(-schermo.topLeft());
    for (QWidget* w : Catena(finestra)) {
        if (w->isVisible())
            DisegnaFinestra(p, w);
    }
    return immagine;
}

QString NomeScheda(const QString& file, int n)
{
    const QFileInfo info(file);
    const QString base = info.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0
        ? info.path() + QLatin1Char('/') + info.completeBaseName()
        : file;
    return QStringLiteral("%1-%2.png").arg(base).arg(n);
}

bool SalvaSchermata(const QString& classe, const QString& file, bool conSchermo)
{
    const QWidgetList prima = QApplication::topLevelWidgets();
    QWidget* finestra = CreaFinestra(classe);
    if (!finestra)
        return false;
    // Shown as the program shows it: the windows it is opened from first.
    for (QWidget* w : Catena(finestra)) {
        w->show();
        Assesta();
    }
    bool ok = Immagine(finestra, conSchermo).save(file, "PNG");

    // Every tab, not only the one the window opens on; tabs inside a tab go with their page.
    int n = 1;
    for (QTabWidget* schede : finestra->findChildren<QTabWidget*>()) {
        bool dentroAltra = false;
        for (QWidget* w = schede->parentWidget(); w && w != finestra; w = w->parentWidget())
            dentroAltra = dentroAltra || qobject_cast<QTabWidget*>(w);
        if (dentroAltra || !schede->isVisible())
            continue;
        const int iniziale = schede->currentIndex();
        for (int i = 0; i < schede->count(); ++i) {
            if (i == iniziale || !schede->isTabVisible(i))
                continue;
            schede->setCurrentIndex(i);
            Assesta();
            const QString nome = NomeScheda(file, ++n);
            ok = Immagine(finestra, conSchermo).save(nome, "PNG") && ok;
            std::printf("%s: scheda \"%s\"\n", qPrintable(nome), qPrintable(schede->tabText(i)));
        }
        schede->setCurrentIndex(iniziale);
    }

    // The windows made for the picture go, and only they.
    QList<QPointer<QWidget>> nuove;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!prima.contains(w))
            nuove << w;
    }
    delete finestra;
    for (const QPointer<QWidget>& w : nuove)
        delete w.data();
    return ok;
}

// The offscreen platform with one screen of the given size.
std::unique_ptr<QTemporaryFile> ImpostaSchermo(int larghezza, int altezza)
{
    auto configurazione = std::make_unique<QTemporaryFile>();
    if (!configurazione->open())
        return nullptr;
    configurazione->write(QStringLiteral("{\"screens\": [{\"name\": \"Schermo\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                         "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                              .arg(larghezza)
                              .arg(altezza)
                              .toUtf8());
    configurazione->flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configurazione->fileName()));
    return configurazione;
}

} // namespace

int main(int argc, char* argv[])
{
    std::unique_ptr<QTemporaryFile> schermo;
    const bool conSchermo = argc == 5;
    if (conSchermo) {
        const int larghezza = std::atoi(argv[3]);
        const int altezza = std::atoi(argv[4]);
        if (larghezza < 320 || altezza < 200 || larghezza > 10000 || altezza > 10000) {
            std::fprintf(stderr, "misura dello schermo non valida: %s x %s\n", argv[3], argv[4]);
            return 2;
        }
        schermo = ImpostaSchermo(larghezza, altezza);
        if (!schermo)
            return 1;
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ImpostaApplicazione(app, QStringLiteral("Velmiran"));
    const QStringList argomenti = QApplication::arguments();
    if (argomenti.size() == 2 && argomenti[1] == QLatin1String("--elenco")) {
        for (const QString& c : FinestreRegistrate())
            std::printf("%s\n", qPrintable(c));
        return 0;
    }
    if (argomenti.size() == 3 && argomenti[1] == QLatin1String("--tutte")) {
        if (!PreparaCartelleProgramma())
            return 1;
        int errori = 0;
        for (const QString& c : FinestreRegistrate()) {
            if (!SalvaSchermata(c, argomenti[2] + QLatin1Char('/') + c + QStringLiteral(".png"), false)) {
                std::fprintf(stderr, "schermata non riuscita: %s\n", qPrintable(c));
                ++errori;
            }
        }
        return errori == 0 ? 0 : 1;
    }
    if (argomenti.size() != 3 && argomenti.size() != 5) {
        std::fprintf(stderr,
                     "uso: Schermata <Classe> <file.png> [larghezza altezza] | --elenco | --tutte <cartella>\n");
        return 2;
    }
    if (!PreparaCartelleProgramma())
        return 1;
    if (!FinestreRegistrate().contains(argomenti[1])) {
        std::fprintf(stderr, "finestra sconosciuta: %s (vedere --elenco)\n", qPrintable(argomenti[1]));
        return 2;
    }
    return SalvaSchermata(argomenti[1], argomenti[2], conSchermo) ? 0 : 1;
}
