#pragma once
// The RTF reader's vocabulary: code pages, character classes, skipped destinations and the
// control words the text destination acts on.

#include <QByteArray>
#include <QString>

namespace RtfParole {

int CodepageDaCharset(int charset);
const char* NomeCodepage(int codepage);
QString Decodifica(const QByteArray& byte, int codepage);
int ValoreEsadecimale(char c);
bool Lettera(char c);
bool Cifra(char c);
bool Bianco(char c);
// Destinations whose content is no text of the document.
bool DestinazioneDaSaltare(const QByteArray& parola);
// Starred destinations that hold text or pictures we read.
bool DestinazioneStellataLeggibile(const QByteArray& parola);

// The control words the text destination acts on.
enum class ParolaNota {
    Nessuna,
    U,
    Uc,
    Par,
    Cella,
    Riga,
    Trowd,
    Cellx,
    Trleft,
    Bordo,
    Pard,
    Intbl,
    Ql,
    Qr,
    Qc,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Plain,
    B,
    I,
    Ulnone,
    Ul,
    Strike,
    F,
    Fs,
    Cf,
    Cb,
    Super,
    Sub,
    NoSuperSub,
    Ansicpg,
    Ansi,
    Mac,
    Pc,
    Pca,
    Deff,
    Carattere
};

struct DatiParola {
    ParolaNota tipo = ParolaNota::Nessuna;
    char16_t carattere = 0;
};

DatiParola CercaParola(const QByteArray& parola);

} // namespace RtfParole
