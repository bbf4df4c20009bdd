#pragma once
// The category archives of a purpose: an archive chosen from the list, edited, created, copied,
// renamed or deleted; on "Chiude" the rows marked "X" become categories of the grouping being
// edited, before its last row. The files and names are ArchiviCategorie.h.

#include "chapters/ArchiviCategorie.h"
#include "chapters/GrigliaCategorie.h"

#include <QDialog>

class GrigliaFlex;
class GrigliaRighiCrono;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmCrono2 : public QDialog {
    Q_OBJECT
public:
    // griglia: the editor's category grid the marked rows go to; modo its purpose.
    frmCrono2(GrigliaCategorie& griglia, QWidget* genitore = nullptr);
    ~frmCrono2() override;
    static frmCrono2* Esempio();

    // The archive list filled and the first archive selected.
    void Avvia();
    // The archive at indice of the list selected (after the question on unsaved changes).
    void SelezionaArchivio(int indice);
    // True when the built-in archive is selected (nothing may be typed).
    bool NoEditFile() const;
    // 0 "Chiude"/"Salva e Chiude", 1 "Annulla", 2 "Salva", 3 "?".
    void cmdOK_Click(int indice);
    // 0 "Crea", 1 "Copia", 2 "Rinomina", 3 "Elimina".
    void cmdArchivio_Click(int indice);
    // 0 add a row, 1 delete the current row, 2 delete the marked rows.
    void cmdAggiunge_Click(int indice);
    void cmdSuGiu_Click(int indice);
    void ModificaCella(int riga, int colonna);

    const QList<RigaArchivio>& Righe() const { return righe_; }
    QString ArchivioCorrente() const { return nome_; }
    QListWidget* Lista() const { return List1; }
    GrigliaFlex* Griglia() const { return FGrid1; }

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void CreaControlli();
    void Ridisegna();
    void AdattaColonne();
    void MostraCasella();
    void TestoModificato(const QString& testo);
    void MarcaDallaGriglia();
    void Modificato();
    bool Modifiche() const;
    bool Salva();
    void RiempieElenco(const QString& scelto);
    QString ChiedeNome(const QString& prompt);

    GrigliaCategorie* griglia_;
    std::unique_ptr<GrigliaCategorie> proprio_;
    QString modo_;
    QStringList elenco_;
    QString nome_;
    int indice_ = -1;
    QList<RigaArchivio> righe_;
    bool ignoraClic_ = false;
    bool sic_ = false;

    GrigliaRighiCrono* righi_ = nullptr;
    GrigliaFlex* FGrid1 = nullptr;
    QLineEdit* txtEdit = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* lbInfo = nullptr;
    QPushButton* cmdArchivio[4] = {};
    QPushButton* cmdAggiunge[3] = {};
    QPushButton* cmdSuGiu[2] = {};
};
