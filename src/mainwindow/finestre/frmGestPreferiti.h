#pragma once
// "Gestione Preferiti": the list of favourite work folders, edited beside a folder tree. O.K.
// writes the list into the settings store; Annulla changes nothing.

#include <QDialog>
#include <QStringList>

class GrigliaCartelle;
class ListaCartelle;
class QLabel;
class QListWidget;
class QPushButton;

class frmGestPreferiti : public QDialog {
    Q_OBJECT
public:
    explicit frmGestPreferiti(QWidget* genitore = nullptr);

    // op 1 adds the folder shown in the file manager, op 2 only opens the list.
    void AvviaPreferiti(int op, const QString& cartellaMostrata, const QStringList& preferiti);

    QStringList Lista() const { return lista_; }
    // The selected entry (-1 none).
    int Selezione() const { return selezione_; }
    QString Cartella() const;
    bool ImpostaCartella(const QString& percorso);

    void cmdAggiunge_Click();
    void cmdRimuove_Click();
    void cmdSuGiu_Click(int indice);
    void cmdOK_Click();
    void cmdAnnulla_Click();
    void reject() override;

private:
    void Aggiorna();
    void CartellaCambiata();
    bool Aggiunge(bool messaggi);

    ListaCartelle* dirSysFolder_ = nullptr;
    GrigliaCartelle* grigliaDir_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLabel* label1_ = nullptr;
    QPushButton* cmdAggiunge_ = nullptr;
    QStringList lista_;
    int selezione_ = -1;
    bool aggiornamento_ = false;
};
