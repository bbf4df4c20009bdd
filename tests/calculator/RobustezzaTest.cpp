// The calculator's stored things (the remembered expressions file, the settings value
// holding format, options and the whole tape) damaged every way: the calculator must still
// start, and never rewrite the file it read.

#include "calculator/ImpostazioniCalcolatrice.h"
#include "calculator/MemoCalc.h"
#include "calculator/Nastro.h"
#include "core/Impostazioni.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/FileDanneggiati.h"
#include "supporto/InterfacciaProva.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Calcolatrice;

// Puts each damaged copy of a valid archive in place and reads it. Reading has to succeed whatever
// the bytes are, and the file must stay identical both after the read and after closing with the
// unchanged list.
TEST(Robustezza, EspressioniRicordate)
{
    const QByteArray valido = "2+3x4\r\n(1+2)/3\r\n10+%5\r\n27r3\r\n";
    for (const FileDanneggiato& d : FileDanneggiati(valido)) {
        SCOPED_TRACE(d.nome.toStdString());
        ScriveByteProva(PercorsoMemoCalc(), d.byte);
        QStringList espressioni;
        QString errore;
        ASSERT_TRUE(LeggeMemoCalc(espressioni, &errore)) << (errore).toStdString();
        EXPECT_EQ(LeggeByteProva(PercorsoMemoCalc()), d.byte);
        // Closing with what was read asks nothing and writes nothing.
        bool chiesto = false;
        ChiudeMemoCalc(espressioni, [&] {
            chiesto = true;
            return false;
        });
        EXPECT_EQ(LeggeByteProva(PercorsoMemoCalc()), d.byte);
    }
    // The damaged archive is cleared away, so that later tests in the same run do not start from
    // it.
    QFile::remove(PercorsoMemoCalc());
    QFile::remove(PercorsoScratchMemoCalc());
}

TEST(Robustezza, NastroEImpostazioniSalvati)
{
    ImpostazioniCalcolatrice valide;
    valide.formato = "0.000";
    valide.acapo = 1;
    valide.nastro = "2+3\r\n= 5.000\r\n10/4\r\n= 2.500\r\n";
    // The damage is done to the Windows-1252 bytes and decoded again below, so it can hit
    // separators, digits and line breaks alike.
    const QByteArray valido = ACp1252(ComponePosizione1(valide));
    for (const FileDanneggiato& d : FileDanneggiati(valido, 50, 15)) {
        SCOPED_TRACE(d.nome.toStdString());
        const QString valore = DaCp1252(d.byte);
        ImpostazioniCalcolatrice letta;
        LeggePosizione1(valore, letta);
        // -1 is a legal answer, for a format with no row in the list.
        EXPECT_GE(IndiceFormato(letta.formato), -1);

        ScriveImpostazione("Numerella", "Posizione", "Posizione1", valore);
        // The position values get the first 6, 9, 12 and 15 characters of the damaged text, so
        // they are mostly not numbers.
        for (int k = 2; k <= 5; ++k)
            ScriveImpostazione("Numerella", "Posizione", QString("Posizione%1").arg(k), valore.left(k * 3));
        const std::optional<ImpostazioniCalcolatrice> salvate = LeggeImpostazioniCalcolatrice();
        // Finding no usable settings is accepted; if there are some, the window must not start
        // left of or above the screen.
        if (salvate) {
            EXPECT_GE(salvate->finestra.left(), 0);
            EXPECT_GE(salvate->finestra.top(), 0);
        }

        // The tape as the window takes it back, and the keys on every line of it.
        const StatoNastro nastro = RiordinaNastro(letta.nastro);
        ASSERT_GE(nastro.cursore, 0);
        ASSERT_LE(nastro.cursore, nastro.testo.size());
        // About nine carets are tried along the tape: 80 characters give a step of 10 and carets 0
        // to 80. The minimum of 1 keeps the loop moving on a tape shorter than 8 characters, and
        // an empty tape gets one pass at caret 0.
        const qsizetype passo = qMax<qsizetype>(1, nastro.testo.size() / 8);
        for (qsizetype c = 0; c <= nastro.testo.size(); c += passo) {
            const StatoNastro qui{nastro.testo, c};
            const Rigo rigo = RigoDelCursore(qui.testo, c);
            EXPECT_LE(0, rigo.inizio);
            EXPECT_LE(rigo.inizio, rigo.fine);
            EXPECT_LE(rigo.fine, qui.testo.size());
            const EsitoInvio invio = InvioSulRigo(qui, letta.formato, c % 2 == 0);
            EXPECT_LE(invio.nastro.cursore, invio.nastro.testo.size());
            for (const StatoNastro& s :
                 {CancellaPrecedente(qui), CancellaSuccessivo(qui), InserisceNelNastro(qui, "+")}) {
                EXPECT_LE(0, s.cursore);
                EXPECT_LE(s.cursore, s.testo.size());
            }
            // The result is not looked at; the call has to get through a damaged line without
            // failing.
            ContinuazioneMemoria(qui, '+', "12.5", true);
            const qsizetype casella = CursorePerCasella(qui.testo, c);
            // Text and caret go to the form used by the text box and back. Damaged line breaks may
            // change the text on the way, so the check is that the caret still falls inside it.
            const StatoNastro ritorno = NastroDaCasella(TestoPerCasella(qui.testo), casella);
            EXPECT_LE(0, ritorno.cursore);
            EXPECT_LE(ritorno.cursore, ritorno.testo.size());
        }
    }
}
