#pragma once
// An archive text held for lookups. A plain archive stays as its stored Windows-1252 bytes:
// the code is searched in the bytes and only the article found is decoded, so a group file
// of 30,000 articles is never turned whole into a string. An RTF archive is held as the
// plain text the RTF reader gives. Either way the header line found is the one
// VedeRigoCodice finds in the decoded text (same case folding, same rules).

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

class TestoArchivio {
public:
    TestoArchivio() = default;
    static TestoArchivio DaByte(QByteArray byte);
    static TestoArchivio DaTesto(QString testo);

    // 0-based start of the header line of codice, -1 when absent (an empty code is absent).
    // The first search reads the text; from the second one the header lines are indexed
    // once and the index answers.
    qsizetype CercaIntestazione(const QString& codice);
    // The article that begins at inizio, up to the line of the next header (FineArticolo).
    QString Articolo(qsizetype inizio) const;
    // Indexes the header lines now (the second search would).
    void CostruisceIndice();

    // Memory held, in bytes.
    qsizetype Occupazione() const;

private:
    qsizetype CercaNeiByte(const QString& codice) const;
    qsizetype CercaNellIndice(const QString& codice) const;
    bool CodiceDelRigo(qsizetype inizio, const QString& codice) const;

    bool inByte_ = false;
    QByteArray byte_;
    QString testo_;
    qsizetype ultimoAcapo_ = -1; // only lines ended by a CR LF can be found
    int ricerche_ = 0;
    bool indicizzato_ = false;
    // Header lines by the hash of their case-folded code (open addressing; a slot holds
    // the line start + 1, 0 when free): lines of one code lie on one probe path in text
    // order, so the first one verified is the first in the text.
    std::vector<quint32> posizioni_;
    std::vector<quint32> chiavi_;
    QHash<QString, int> indiceTesto_; // RTF archives: the text's own index
};

// Case folding of a stored byte, as QString compares ignoring case after decoding it.
char16_t PiegaByteCp1252(unsigned char byte);
// The character a stored byte decodes to.
char16_t CarattereCp1252(unsigned char byte);
