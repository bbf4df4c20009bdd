#pragma once
// The seam between the programs and the user's desktop: message boxes, modal dialogs,
// the common file dialogs and the shell. The desktop answers in the program; tests
// install their own answers, so no test ever waits on a window.

#include "core/Messaggi.h"
#include "core/ShellDocumenti.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QWidget;

struct RichiestaMessaggio {
    QWidget* genitore = nullptr;
    QMessageBox::Icon icona = QMessageBox::Information;
    QString titolo;
    QString testo;
    QMessageBox::StandardButtons pulsanti = QMessageBox::Ok;
    QMessageBox::StandardButton predefinito = QMessageBox::NoButton;
};

enum class TipoSceltaFile { Apri, Salva, Cartella };

struct RichiestaFile {
    QWidget* genitore = nullptr;
    TipoSceltaFile tipo = TipoSceltaFile::Apri;
    QString titolo;
    QString cartella;
    QString filtro; // Qt form: "Documenti RTF (*.rtf)"
};

class Interfaccia {
public:
    virtual ~Interfaccia() = default;
    virtual QMessageBox::StandardButton Messaggio(const RichiestaMessaggio& richiesta);
    // Runs a modal dialog; its result code (QDialog::Accepted / Rejected or done(n)).
    virtual int Dialogo(QDialog& dialogo);
    // The chosen path, "" when the user cancelled.
    virtual QString SceltaFile(const RichiestaFile& richiesta);
    // Opens a document with the desktop's application, a folder in the file manager, or a
    // web address ("http://", "https://", "mailto:") in the browser.
    virtual bool ApreConShell(const QString& percorso);
};

// The seam in use; the desktop one until a test installs its own.
Interfaccia& InterfacciaCorrente();
// Takes ownership; nullptr restores the desktop seam.
void ImpostaInterfaccia(std::unique_ptr<Interfaccia> interfaccia);

// Shorthands over the seam, with "Velmiran" as default title.
QMessageBox::StandardButton MostraMessaggio(QWidget* genitore, QMessageBox::Icon icona, const QString& testo,
                                            const QString& titolo = QString(),
                                            QMessageBox::StandardButtons pulsanti = QMessageBox::Ok,
                                            QMessageBox::StandardButton predefinito = QMessageBox::NoButton);
void Avvisa(QWidget* genitore, const QString& testo, const QString& titolo = QString());
void SegnalaErrore(QWidget* genitore, const QString& testo, const QString& titolo = QString());
// Yes/No question; true for Yes.
bool ChiedeConferma(QWidget* genitore, const QString& testo, const QString& titolo = QString(),
                    bool predefinitoSi = true);
// Yes/No/Cancel question with Yes preset; the button chosen.
QMessageBox::StandardButton ChiedeSiNoAnnulla(QWidget* genitore, const QString& testo,
                                              const QString& titolo = QString());
// The messages logic handed back, one box each, in order (O.K. only).
void MostraMessaggi(QWidget* genitore, const Messaggi& messaggi);
int EseguiDialogo(QDialog& dialogo);
QString ScegliFile(const RichiestaFile& richiesta);
