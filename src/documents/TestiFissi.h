#pragma once
// The fixed wording of the acts, letters and contract models, kept as data files of the
// program folder ("Atti/…", shipped in data/Atti) so that the user can adapt it. A file is
// made of sections "[Nome]"; every line after a section header is one paragraph; lines that
// begin with ";" are notes and blank lines are skipped. A paragraph may begin with a mark
// that gives its kind ("= " a heading, "> " an italic note that introduces an alternative,
// "# " an item of a numbered list, "* " an item of a lettered list), hold fields «Nome» that
// the program fills, and the emphasis tags <b> </b>, <i> </i>, <u> </u>. All the rest is
// text: it is escaped, so no wording can break the document.

#include "core/Messaggi.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

enum class TipoCapoverso { Testo, Titolo, Nota, Numerato, Lettera };

struct Capoverso {
    TipoCapoverso tipo = TipoCapoverso::Testo;
    QString testo; // without its mark
};

// The values of the fields, by name (data texts, escaped when written).
using CampiTesto = QHash<QString, QString>;

class TestiFissi {
public:
    // Reads the file relativo of the program folder ("Atti/ContoFinale.txt"). sezioni: those
    // the writer prints; campi: the fields it fills. False, with a message that names the
    // file, when the file is missing or unreadable, or damaged: a section missing, a field
    // the writer does not know, an emphasis tag not closed in its paragraph.
    bool Carica(const QString& relativo, const QStringList& sezioni, const QStringList& campi, Messaggi& messaggi);

    QList<Capoverso> Sezione(const QString& nome) const { return sezioni_.value(nome); }
    // The paragraphs of a section as RTF, joined by separatore.
    QString Rtf(const QString& sezione, const CampiTesto& valori,
                const QString& separatore = QStringLiteral("\\par ")) const;

    // A paragraph's text as RTF: the fields filled and escaped, the text escaped, the tags
    // made groups.
    static QString RtfCapoverso(const QString& testo, const CampiTesto& valori);

private:
    QHash<QString, QList<Capoverso>> sezioni_;
};

// The message of a fixed-text file that cannot be used; dettaglio says why.
QString MessaggioTestiFissi(const QString& relativo, const QString& dettaglio);
