/*
 * Splits, checks and rejoins the date and note kept in one cell, and collects edits to one of the
 * two without touching the item table. ModificheNoteDate reads the original cells through a
 * pointer, so that table must stay alive while edits are pending. Parte gives the current value,
 * CellaNuova builds the cell from it, and Applica writes the cells that differ.
 */
#include "accounting/NoteDateRiepilogo.h"

#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"

#include <QDate>
#include <QRegularExpression>

void SeparaDataNota(const QString& cella, QString& data, QString& nota)
{
    // Splits at the first separator, so any later one stays in the note.
    const qsizetype i = cella.indexOf(SeparatoreDataNota);
    if (i < 0) {
        data.clear();
        nota = cella;
        return;
    }
    data = cella.left(i);
    nota = cella.mid(i + 1);
}

QString UnisceDataNota(const QString& data, const QString& nota)
{
    return data + SeparatoreDataNota + nota;
}

QChar TastoDataRiepilogo(QChar tasto, int lunghezza)
{
    // Tested before the length, so a full box can still be shortened.
    if (tasto == QChar(8))
        return tasto;
    if (lunghezza >= LunghezzaDataRiepilogo)
        return QChar();
    if (tasto == QLatin1Char('.'))
        return QLatin1Char('/');
    if (tasto == QLatin1Char('/') || (tasto >= QLatin1Char('0') && tasto <= QLatin1Char('9')))
        return tasto;
    return QChar();
}

bool DataRiepilogoValida(const QString& data)
{
    if (data.isEmpty())
        return true;
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{2})/(\\d{2})$"));
    const QRegularExpressionMatch m = forma.match(data);
    if (!m.hasMatch())
        return false;
    // Two-digit years fall in 2000 to 2099: "29/02/24" is accepted because 2024 is a leap year,
    // "29/02/23" is refused.
    return QDate(2000 + m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

QString NotaPerCella(const QString& digitata)
{
    QString testo = digitata;
    // The pair must be replaced first, or "\r\n" would become two line breaks.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList righe = testo.split(QLatin1Char('\n'));
    for (QString& r : righe)
        FiltraTesto(r);
    // Stored breaks are added after filtering, so FiltraTesto sees neither them nor the typed line
    // feeds.
    return righe.join(QString(2, Segno::AcapoTesto));
}

QString NotaPerEditore(const QString& cella)
{
    QString testo = cella;
    return testo.replace(QString(2, Segno::AcapoTesto), QStringLiteral("\n"));
}

// An edit wins over the general clearing, and that over the stored cell. An edited note comes back
// in its stored form, with breaks as AcapoTesto pairs.
QString ModificheNoteDate::Parte(int voce) const
{
    if (const auto i = parti_.constFind(voce); i != parti_.constEnd())
        return i.value();
    if (svuotate_)
        return QString();
    QString data, nota;
    SeparaDataNota(voci_ ? voci_->Cella(voce, ColNota) : QString(), data, nota);
    return modo_ == ModoNoteDate::Date ? data : nota;
}

bool ModificheNoteDate::ImpostaParte(int voce, const QString& valore)
{
    // A refused date leaves any earlier edit of the item in place.
    if (modo_ == ModoNoteDate::Date && !DataRiepilogoValida(valore))
        return false;
    parti_.insert(voce, modo_ == ModoNoteDate::Note ? NotaPerCella(valore) : valore);
    return true;
}

void ModificheNoteDate::SvuotaTutte()
{
    // Earlier edits go, but one made after this call still counts, since Parte looks at parti_
    // first.
    parti_.clear();
    svuotate_ = true;
}

// Callers must have checked voci_ for null.
QString ModificheNoteDate::CellaNuova(int voce) const
{
    const QString vecchia = voci_->Cella(voce, ColNota);
    if (!svuotate_ && !parti_.contains(voce))
        return vecchia;
    QString data, nota;
    SeparaDataNota(vecchia, data, nota);
    const QString parte = Parte(voce);
    // Without this, a cell "abc" with no separator would gain one when its note is confirmed as it
    // was, and count as changed.
    if ((modo_ == ModoNoteDate::Date ? data : nota) == parte)
        return vecchia; // unchanged: the cell keeps its stored form
    const QString nuova = modo_ == ModoNoteDate::Date ? UnisceDataNota(parte, nota) : UnisceDataNota(data, parte);
    // With date and note both empty only the separator is left, and the cell is stored empty.
    return nuova == QString(SeparatoreDataNota) ? QString() : nuova;
}

bool ModificheNoteDate::Cambiato() const
{
    if (!voci_)
        return false;
    for (int i = 1; i < voci_->Righe(); ++i)
        if (CellaNuova(i) != voci_->Cella(i, ColNota))
            return true;
    return false;
}

int ModificheNoteDate::Applica(TabellaVoci& voci) const
{
    if (!voci_)
        return 0;
    int cambiate = 0;
    // Row 0 is skipped, as in Cambiato. Each new cell depends only on its own row, so voci may be
    // the very table the edits were read from.
    for (int i = 1; i < voci.Righe(); ++i) {
        const QString nuova = CellaNuova(i);
        if (nuova != voci.Cella(i, ColNota)) {
            voci.ImpostaCella(i, ColNota, nuova);
            ++cambiate;
        }
    }
    return cambiate;
}
