#pragma once
// Bills written in the stored format and opened as the worksheet opens them, for the
// document tests: chapters with groups and lump-sum parts, items of every unit and rows of
// every kind.

#include "core/TabellaVoci.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/ComputoAperto.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QString>
#include <QStringList>
#include <memory>

class ComputoDocumenti {
public:
    // A bill at percorso (its folder is made).
    explicit ComputoDocumenti(QString percorso);

    // A chapter: the stored title (group, Chr(160) "/", sub-group, Chr(160) "/", title), its
    // code and what follows "©" (empty: a measured chapter).
    void Capitolo(const QString& gruppo, const QString& sottogruppo, const QString& titolo, const QString& codice,
                  const QString& corpo = QString());
    // Introductory text of the chapter (before its first item).
    void Testo(const QString& testo);
    // An item; its number. qt is its quantity (the rows that follow must add up to it).
    int Voce(const QString& ar, const QString& um, const QString& prezzo, const QString& qt, const QString& testo,
             const QString& ta = QStringLiteral("Regione2024"), const QString& rif = QString(),
             const QString& umrif = QString(), const QString& ridotto = QString());
    // A measurement row: text, equal parts, length, width, height, quantity.
    void Misura(const QString& testo, const QString& parti, const QString& l, const QString& b, const QString& h,
                const QString& q);
    // A row of a given cell 0 and the rest.
    void Rigo(const QString& cella0, const QStringList& altre = {});

    // Writes the files, opens the bill in slot 1 (the slot holds it, as the open command leaves
    // it) and computes its totals.
    MotoreComputo& Apre();

    QString percorso;
    std::shared_ptr<ComputoAperto> computo;

private:
    QStringList linee_;
    QStringList prezzi_;
    int voci_ = 0;
    int capitolo_ = 0;
    int riga_ = 0;
    bool aperto_ = false;
};

// A text of the tests with the stored marks written as "@P@" "¨", "@G@" "·", "@C@" "¶", "@A@" "«",
// "@Z@" "»", "@S@" "§", "@N@" the character of code 160, taken from the one vocabulary.
QString Marche(QString testo);

// What is wrong with an RTF document ("" when nothing): a group closed before the end or left
// open, a row whose cells are not as many as its cell edges, a byte above 127.
QString VerificaRtf(const QByteArray& rtf);
