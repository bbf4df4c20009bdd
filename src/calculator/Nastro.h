#pragma once
// The paper tape of the calculator as plain text: lines joined by CR LF and a caret
// (0-based index). The window's text boxes show the same text with "\n" only; the
// conversions below map one form onto the other.
#include <QChar>
#include <QString>
#include <optional>

namespace Calcolatrice {

inline const QString Acapo = QStringLiteral("\r\n");

struct StatoNastro {
    QString testo;
    qsizetype cursore = 0;
    bool operator==(const StatoNastro&) const = default;
};

// Text box ("\n") ⇄ tape (CR LF), with the caret.
StatoNastro NastroDaCasella(const QString& testoCasella, qsizetype cursoreCasella);
QString TestoPerCasella(const QString& testoNastro);
qsizetype CursorePerCasella(const QString& testoNastro, qsizetype cursore);

// Enter on the caret's line: the line is evaluated and "=" with the result is written
// after it. cambiato: the tape takes `nastro`; consumato: the Enter key inserts no line
// break of its own. A line that cannot be computed changes nothing.
struct EsitoInvio {
    bool cambiato = false;
    bool consumato = false;
    StatoNastro nastro;
};
EsitoInvio InvioSulRigo(const StatoNastro& nastro, const QString& formato, bool risultatoAlRigoSuccessivo);

// The memory continuation: an operator typed right after a number or expression
// continues the line with the memory. The rebuilt tape (caret inside the line, to be
// evaluated as by "O.K."), or nothing when the character is to be typed as usual.
std::optional<StatoNastro> ContinuazioneMemoria(const StatoNastro& nastro, QChar carattere, const QString& memoria,
                                                bool attiva);

// What the tape stores for a typed character: "," is ".", "*" is "x", ":" is "/".
QChar CarattereNastro(QChar digitato);

// The keypad: a text at the caret; "<----" and "Canc" take a whole CR LF at once.
StatoNastro InserisceNelNastro(const StatoNastro& nastro, const QString& testo);
StatoNastro CancellaPrecedente(const StatoNastro& nastro);
StatoNastro CancellaSuccessivo(const StatoNastro& nastro);

// The tape on activation: trailing line breaks gone, then one CR LF, caret at the end.
StatoNastro RiordinaNastro(const QString& testo);

// The line of the caret: its start and end (before its CR LF).
struct Rigo {
    qsizetype inizio = 0;
    qsizetype fine = 0;
};
Rigo RigoDelCursore(const QString& testo, qsizetype cursore);

} // namespace Calcolatrice
