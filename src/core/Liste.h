#pragma once
// Lists used as tables and scratch lists shared by the windows.

#include <QString>
#include <QStringList>

// The index of the first entry that begins with testo, letter case ignored; -1 when none.
int TrovaVoceLista(const QStringList& voci, const QString& testo);

// A list kept in text order without regard to case, as a sorted list box kept it: texts
// added in any order are read back sorted; equal texts keep the order they came in.
class ListaOrdinata {
public:
    // The index the text took.
    int Aggiunge(const QString& testo);
    void Svuota() { voci_.clear(); }
    void Rimuove(int indice);
    int Conta() const { return int(voci_.size()); }
    QString Voce(int indice) const { return voci_.value(indice); }
    const QStringList& Voci() const { return voci_; }

private:
    QStringList voci_;
};

// The program's sorting buffer: a user empties it, adds texts and reads them back sorted.
ListaOrdinata& ListaOrdinamento();
// The shared unsorted scratch list (the register's movements of the progress statements).
QStringList& ListaMovimenti();
