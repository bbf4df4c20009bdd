#pragma once
// Fixtures of the price-list tests: readable texts for the marker characters and a program
// folder with small tariffs of every kind.

#include "core/Messaggi.h"

#include <QByteArray>
#include <QString>

class QWidget;

// "|" stands for "¨", "<" ">" for "«" "»", "~" for code 160, "\n" for CR LF; the rest is UTF-8.
QString T(const char* testo);
// The same as stored bytes (cp1252).
QByteArray B(const char* testo);

// The first sample tariff the program ships.
inline const QString ListinoEsempio = QStringLiteral("Listino Valmorena 2024");
// The user tariff of ProgrammaProva.
inline const QString TariffaUtenteProva = QString::fromUtf8("§Prova");

// A folder of that name in the test's folder, made when missing.
QString CartellaDiProva(const char* nome);
// Clicks the push button of that objectName in finestra; fails the test when there is none.
void ClicPulsante(QWidget& finestra, const char* nome);
// The work priced from one Euro tariff of that name without increments, made the current tariff
// with no article, path or exchange word left from an earlier test (as the price-list window
// expects to be opened).
void TariffaUnicaDelLavoro(const QString& tariffa);

// A program folder with the test tariffs and a work folder "Test_Vlm"; VELMIRAN_PROGRAMMA
// points at it while the object lives. The tariffs:
//   "Ufficiale Prova"  Euro%, groups 0_Note, A1, A10, E01 with ^100 and ^200, E02 (RTF)
//   "Senza Marca"      Euro, 0_Incidenze and 0_Ridotti
//   "A Capitoli"       chaptered: Opere edili (E.01-E.05), Impianti (grouping, I.01-I.09) with
//                      Elettrici (I.01-I.04) and Idraulici (I.05-I.09), Mancante (M.01) without index
//   "Vecchia Lire"     Lire
//   "§Prova"           user tariff, prefix PR
//   "Gruppo Maligno"   an index whose group token climbs out of the folder
//   "#PerAnalisi"      with an index of its own, never a tariff; "Senza Indice" without index
class ProgrammaProva {
public:
    explicit ProgrammaProva(const QString& nome);
    ~ProgrammaProva();
    ProgrammaProva(const ProgrammaProva&) = delete;
    ProgrammaProva& operator=(const ProgrammaProva&) = delete;

    QString cartella; // the program folder
    QString prezzari; // its "Prezzari"
    QString lavoro;   // the work folder "Test_Vlm"

private:
    QByteArray vecchio_;
};

// While it lives nothing can be created, renamed or removed in the folder, whoever runs the
// tests (read-only, and for the administrator the immutable flag): writes fail as on a
// read-only disk. Bloccata() is false where the system does not allow it.
class CartellaBloccata {
public:
    explicit CartellaBloccata(const QString& cartella);
    ~CartellaBloccata();
    CartellaBloccata(const CartellaBloccata&) = delete;
    CartellaBloccata& operator=(const CartellaBloccata&) = delete;

    bool Bloccata() const { return bloccata_; }

private:
    QString cartella_;
    int permessi_ = 0;
    bool immutabile_ = false;
    bool bloccata_ = false;
};

// A fetch of codice from tariffa (PrelevaArticolo) with what it returned.
struct Prelevato {
    QString unita, prezzo, contratto, esteso, ridotto;
    Messaggi messaggi;
};
Prelevato Preleva(const QString& tariffa, const QString& codice);
// Forgets the archives kept, as the windows do before fetches that must see the files anew.
void DimenticaArchiviPrelevati();
