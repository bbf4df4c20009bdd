#pragma once
// Damage found line by line in a stored file, told once per kind: the first lines where it
// was found and how many lines there were in all. A badly broken file of 100,000 lines
// gives a few messages, not 100,000.

#include <QList>
#include <QString>
#include <QStringList>

class RaccoltaDanni {
public:
    // Lines named in a message; the others are counted.
    static constexpr int RigheNominate = 5;

    // One more line with the damage of that kind. singolare names one line (%1 the file,
    // %2 the line), plurale several (%1 the file, %2 the list of lines); the first call for
    // a kind fixes its texts and its place among the messages.
    void Aggiunge(const QString& singolare, const QString& plurale, const QString& file, int riga);
    // A damage told as it is, once.
    void Aggiunge(const QString& messaggio);

    bool Vuota() const { return voci_.isEmpty(); }
    // The messages, in the order the kinds were first met.
    QStringList Messaggi() const;

private:
    struct Voce {
        QString singolare;
        QString plurale;
        QString file;
        QList<int> righe; // the first RigheNominate
        qint64 quante = 0;
    };
    QList<Voce> voci_;
};

// "11", "11 e 12", "11, 12, 40, 41 e 42", "11, 12, 40, 41, 42 e altri 7 (12 in tutto)".
QString ElencoRighe(const QList<int>& righe, qint64 quante);
