/*
 * Sends message boxes, modal dialogs, file choices and document openings through one replaceable
 * object. The free functions fill in a request where one is needed and hand it to whatever
 * InterfacciaCorrente() returns at that moment: the installed object if there is one, else a
 * static desktop one whose methods open the real Qt dialogs. Installation is a single owning
 * pointer shared by the whole program. While static objects are being set up, the code also
 * registers itself as the opener of documents.
 */
#include "core/finestre/Interfaccia.h"

#include "core/ShellDocumenti.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QUrl>

namespace {

std::unique_ptr<Interfaccia>& Installata()
{
    // A local static is built on the first call, so the pointer is ready even when another file
    // asks for it during static initialisation.
    static std::unique_ptr<Interfaccia> interfaccia;
    return interfaccia;
}

QString TitoloPredefinito(const QString& titolo)
{
    if (!titolo.isEmpty())
        return titolo;
    const QString app = QCoreApplication::applicationName();
    return app.isEmpty() ? QStringLiteral("Velmiran") : app;
}

} // namespace

QMessageBox::StandardButton Interfaccia::Messaggio(const RichiestaMessaggio& r)
{
    // The title is resolved again for callers that reach Messaggio directly; one already filled in
    // by MostraMessaggio passes through unchanged.
    QMessageBox box(r.icona, TitoloPredefinito(r.titolo), r.testo, r.pulsanti, r.genitore);
    // With NoButton the box is left to pick its own default button.
    if (r.predefinito != QMessageBox::NoButton)
        box.setDefaultButton(r.predefinito);
    // Italian captions whatever the desktop's language.
    const struct {
        QMessageBox::StandardButton b;
        const char* t;
    } nomi[] = {{QMessageBox::Ok, "OK"},         {QMessageBox::Cancel, "Annulla"},   {QMessageBox::Yes, "Sì"},
                {QMessageBox::No, "No"},         {QMessageBox::Abort, "Interrompi"}, {QMessageBox::Retry, "Riprova"},
                {QMessageBox::Ignore, "Ignora"}, {QMessageBox::Close, "Chiudi"}};
    for (const auto& n : nomi) {
        // The table lists more buttons than a box has; button() gives null for those not in
        // r.pulsanti, and they are skipped.
        if (QAbstractButton* b = box.button(n.b))
            b->setText(QString::fromUtf8(n.t));
    }
    // The box holds standard buttons only, so the result of exec() is one of their values and the
    // cast is valid.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

int Interfaccia::Dialogo(QDialog& dialogo)
{
    return dialogo.exec();
}

QString Interfaccia::SceltaFile(const RichiestaFile& r)
{
    switch (r.tipo) {
    case TipoSceltaFile::Apri: return QFileDialog::getOpenFileName(r.genitore, r.titolo, r.cartella, r.filtro);
    case TipoSceltaFile::Salva: return QFileDialog::getSaveFileName(r.genitore, r.titolo, r.cartella, r.filtro);
    case TipoSceltaFile::Cartella: return QFileDialog::getExistingDirectory(r.genitore, r.titolo, r.cartella);
    }
    return {};
}

bool Interfaccia::ApreConShell(const QString& percorso)
{
    return ApreConDesktop(percorso);
}

Interfaccia& InterfacciaCorrente()
{
    // Lives until the program ends, whereas a reference to an installed object dies when another
    // is installed: ask again for each use rather than keep it.
    static Interfaccia desktop;
    auto& installata = Installata();
    return installata ? *installata : desktop;
}

void ImpostaInterfaccia(std::unique_ptr<Interfaccia> interfaccia)
{
    // The assignment destroys the object installed before, so this must not be called from inside
    // one of that object's own methods.
    Installata() = std::move(interfaccia);
}

QMessageBox::StandardButton MostraMessaggio(QWidget* genitore, QMessageBox::Icon icona, const QString& testo,
                                            const QString& titolo, QMessageBox::StandardButtons pulsanti,
                                            QMessageBox::StandardButton predefinito)
{
    RichiestaMessaggio r;
    r.genitore = genitore;
    r.icona = icona;
    // Resolved before the request leaves, so an installed object sees the final title, which is
    // never empty.
    r.titolo = TitoloPredefinito(titolo);
    r.testo = testo;
    r.pulsanti = pulsanti;
    r.predefinito = predefinito;
    return InterfacciaCorrente().Messaggio(r);
}

void Avvisa(QWidget* genitore, const QString& testo, const QString& titolo)
{
    MostraMessaggio(genitore, QMessageBox::Information, testo, titolo);
}

void SegnalaErrore(QWidget* genitore, const QString& testo, const QString& titolo)
{
    MostraMessaggio(genitore, QMessageBox::Critical, testo, titolo);
}

bool ChiedeConferma(QWidget* genitore, const QString& testo, const QString& titolo, bool predefinitoSi)
{
    // An answer other than Yes counts as a refusal.
    return MostraMessaggio(genitore, QMessageBox::Question, testo, titolo, QMessageBox::Yes | QMessageBox::No,
                           predefinitoSi ? QMessageBox::Yes : QMessageBox::No)
        == QMessageBox::Yes;
}

QMessageBox::StandardButton ChiedeSiNoAnnulla(QWidget* genitore, const QString& testo, const QString& titolo)
{
    return MostraMessaggio(genitore, QMessageBox::Question, testo, titolo,
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}

void MostraMessaggi(QWidget* genitore, const Messaggi& messaggi)
{
    for (const MessaggioUtente& m : messaggi) {
        // Errore gets the critical icon, Semplice none, and other types the information one.
        const QMessageBox::Icon icona = m.tipo == TipoMessaggio::Errore ? QMessageBox::Critical
            : m.tipo == TipoMessaggio::Semplice                         ? QMessageBox::NoIcon
                                                                        : QMessageBox::Information;
        MostraMessaggio(genitore, icona, m.testo);
    }
}

int EseguiDialogo(QDialog& dialogo)
{
    return InterfacciaCorrente().Dialogo(dialogo);
}

QString ScegliFile(const RichiestaFile& richiesta)
{
    return InterfacciaCorrente().SceltaFile(richiesta);
}

namespace {
// Documents opened by the logic go through the seam while the windows are linked.
[[maybe_unused]] const bool apertoreDelSeam = [] {
    // The current object is looked up at each opening, not captured here, so one installed later
    // is used too.
    ImpostaApertoreDocumenti([](const QString& percorso) { return InterfacciaCorrente().ApreConShell(percorso); });
    return true;
}();
} // namespace
