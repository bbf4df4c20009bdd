#pragma once
// "Gestione Archivio Materiali per Analisi": materials archives created, deleted and renamed,
// and items moved or deleted between two of them loaded side by side. Archive names change
// on disk at once; moved and deleted items reach the files when a list is saved.

#include "prices/archivi/ArchiviMateriali.h"

#include <QDialog>
#include <functional>

class GrigliaFlex;
class QPushButton;

class frmCopiaAnalisi : public QDialog {
    Q_OBJECT
public:
    explicit frmCopiaAnalisi(QWidget* genitore = nullptr);
    // A window with two archives loaded, as the screenshots show it.
    static frmCopiaAnalisi* Esempio();

    // The folder and its archive list; azzeraArc follows renamings (new name) and removals
    // ("") in the analysis window, aggiunto the archives created.
    void Apre(const QString& cartella, const QStringList& elenco,
              std::function<void(const QString& vecchio, const QString& nuovo)> azzeraArc = {},
              std::function<void(const QStringList& elenco)> aggiunto = {});
    QStringList ElencoArchivi() const { return elenco_; }

    // The archive of the list (0 or 1), "" when none is loaded, and its rows.
    QString NomeLista(int lista) const { return liste_[lista].nome; }
    const QList<RigoMateriale>& RighiLista(int lista) const { return liste_[lista].righi; }

    void reject() override;

private:
    struct Lista {
        QString nome;
        QList<RigoMateriale> righi;
        bool cambiata = false;
        bool vuota = false; // its file held nothing when loaded
    };

    void RiempieElenco();
    void RiempieLista(int lista, int rigaScelta = 0);
    void Aggiorna(int lista);
    void Sposta(int da);
    void Elimina(int lista);
    // False when the user cancelled or the file could not be written.
    bool SalvaLista(int lista);
    bool Selezione(int lista, int& prima, int& ultima) const;
    QString ChiedeNome(const QString& prompt);
    void AggiungeArchivio();
    void EliminaArchivio();
    void RinominaArchivio();
    void OK();
    void Aiuto();
    QString ArchivioScelto() const;

    QString cartella_;
    QStringList elenco_;
    Lista liste_[2];
    std::function<void(const QString&, const QString&)> azzeraArc_;
    std::function<void(const QStringList&)> aggiunto_;

    GrigliaFlex* GrigliaMat = nullptr;
    GrigliaFlex* List2[2] = {};
    QPushButton* Command1[2] = {};
    QPushButton* Cmd[4] = {};
    QPushButton* cmdMat[3] = {};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QPushButton* cmdHelp = nullptr;
};
