#pragma once
// "Gestione SAL": the statements of a work as real or fictitious, the statement from which the
// accounting resumes and the number of its first article. Nothing is written until O.K.

#include "accounting/SalFittizi.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class frmSalFittizi : public QDialog {
    Q_OBJECT
public:
    explicit frmSalFittizi(const QString& cartella, QWidget* genitore = nullptr);

    const QList<RigaSalFittizio>& Righe() const { return righe_; }
    const EsitoSalFittizi& Esito() const { return esito_; }
    bool PannelloMostrato() const;

    void cmdSal_Click(int indice); // 0 "Imposta SAL …", 1 "Reimposta tutti i SAL come "Reali"."
    void cmdRipristina_Click();
    void cmdOK_Click(int indice); // 0 "O.K.", 1 "Annulla"
    void cmdHelp_Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void RiempieGriglia();
    void MostraPannello(bool mostra);
    void AggiornaLabel2();

    QString cartella_;
    QList<RigaSalFittizio> righe_;
    QList<RigaSalFittizio> originali_;
    EsitoSalFittizi esito_;

    QStackedWidget* pagine_ = nullptr;
    QTableWidget* FGrid1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
};

// Shown from the file manager's "Gestione SAL" on the work folder; the resume statement to
// create (its path and mark) when its bill was made here, else empty.
EsitoSalFittizi MostraSalFittizi(QWidget* genitore, const QString& cartella);

namespace TestiSalFittizi {
inline const QString Didascalia = QStringLiteral("Gestione SAL");
inline const QString ImpostaRipresa = QStringLiteral("Imposta SAL da cui si vuole riprendere la Contabilità");
inline const QString TuttiReali = QStringLiteral("Reimposta tutti i SAL come \"Reali\".");
inline const QString Ripristina = QStringLiteral("Ripristina SAL originari");
inline const QString Label3 = QStringLiteral(
    "Digitare il NUMERO del SAL dal quale si vuole riprendere la Contabilità.\n\nIl Numero può essere compreso tra 2 "
    "e 99.\n\nSe questo numero è minore del numero dei SAL esistenti i maggiori potranno essere utilizzati come SAL "
    "normali, se è maggiore vengono aggiunti dei SAL fittizi.");
inline const QString PrimoArticolo = QStringLiteral("Digitare il numero da assegnare al 1° articolo del SAL da cui "
                                                    "riprendere la Contabilità (almeno 3).");
QString Label2(int k);
QString Aiuto();
} // namespace TestiSalFittizi
