// The command frames and the panels of the file manager.

#include "core/Grafica.h"
#include "core/finestre/Finestre.h"
#include "core/ServiziFinestre.h"
#include "mainwindow/finestre/GrigliaCartelle.h"
#include "mainwindow/OperazioniLavori.h"
#include "mainwindow/TestiGestioneFile.h"
#include "mainwindow/finestre/frmApreFile.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds the command frames of the file manager and two of its group boxes: one for a new bill,
// the other shared by a new work and the copying of bills. Object names carry an index, as in
// cmdOK(5), and the click handlers receive that number, so name, connection and switch case must
// agree. Widgets whose text or state changes later are kept in members, which the commands fill
// when they open a panel and read when the user confirms. The builders themselves only create,
// place and connect; services are asked just for whether they are present.
QLabel* frmApreFile::Etichetta(const QString& nome, const QString& testo, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    return l;
}

// Qt makes radio buttons with the same parent exclude each other. The parent is thus what forms
// the group, and two independent choices must not share one.
QRadioButton* frmApreFile::Opzione(const QString& nome, const QString& testo, QWidget* genitore)
{
    auto* o = new QRadioButton(testo, genitore);
    o->setObjectName(nome);
    return o;
}

QWidget* frmApreFile::CostruisceFrames()
{
    frames_ = new QWidget(this);
    auto* riga = new QHBoxLayout(frames_);
    riga->setContentsMargins(0, 0, 0, 0);

    auto* lavori = new QGroupBox(QStringLiteral("Utilità L A V O R I"), frames_);
    lavori->setObjectName(QStringLiteral("FrameLavori"));
    auto* gl = new QGridLayout(lavori);
    // The index is the case number in cmdAltri_Click, not the position on screen. Number 3 is
    // absent because its button stands in the frame of the bills.
    const struct {
        int indice;
        const char* testo;
        int r, c;
    } altri[] = {
        {0, "Crea NUOVO LAVORO", 0, 0}, {4, "Copia LAVORO", 1, 0}, {1, "EXPLORER di Sistema", 2, 0}, {2, "?", 2, 1}};
    for (const auto& a : altri) {
        auto* b = Pulsante(QStringLiteral("cmdAltri(%1)").arg(a.indice), QString::fromUtf8(a.testo), lavori);
        // The lambda outlives this function and the table, so it holds its own copy of the number
        // and not a reference to the row.
        const int indice = a.indice;
        connect(b, &QPushButton::clicked, this, [this, indice] { cmdAltri_Click(indice); });
        if (a.indice == 2)
            b->setFixedWidth(TwipsInPixel(500));
        // The two wide buttons, 0 and 4, cover both columns. Explorer takes one column and leaves
        // the second to its "?".
        gl->addWidget(b, a.r, a.c, 1, a.indice == 0 || a.indice == 4 ? 2 : 1);
    }
    auto* lavoroNuovo = lavori->findChild<QPushButton*>(QStringLiteral("cmdAltri(0)"));
    lavoroNuovo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    riga->addWidget(lavori, 0);

    auto* computi = new QGroupBox(QStringLiteral("Utilità C O M P U T I"), frames_);
    computi->setObjectName(QStringLiteral("FrameComputi"));
    auto* gc = new QGridLayout(computi);
    auto* apre = Pulsante(QStringLiteral("cmdOK(1)"), QStringLiteral("A P R E\nil Computo Selezionato"), computi);
    apre->setStyleSheet(QStringLiteral("font-weight: bold;"));
    apre->setMinimumHeight(TwipsInPixel(800));
    gc->addWidget(apre, 0, 0, 2, 1);
    option3_[0] = Opzione(QStringLiteral("Option3(0)"), QStringLiteral("Apre Normale"), computi);
    option3_[1] = Opzione(QStringLiteral("Option3(1)"), QStringLiteral("Rilegge articoli di Tariffe"), computi);
    option3_[0]->setChecked(true);
    // Without the service the option cannot be chosen. ApreComputoSelezionato tests the service
    // again before calling it.
    option3_[1]->setEnabled(bool(Servizi().RileggeTariffeAllApertura));
    gc->addWidget(option3_[0], 0, 1);
    gc->addWidget(option3_[1], 1, 1);
    auto* note = Pulsante(QStringLiteral("cmdHelp(0)"), QStringLiteral("?"), computi);
    note->setFixedWidth(TwipsInPixel(500));
    gc->addWidget(note, 0, 2);
    auto* pwe = Pulsante(QStringLiteral("cmdPwe"), QStringLiteral("IMPORTA\nESPORTA"), computi);
    // The menu opens under the button: the point (0, height) is its lower left corner, turned into
    // screen coordinates as popup() needs.
    connect(pwe, &QPushButton::clicked, this, [this, pwe] {
        grigliaDir_->setFocus();
        mnuImportaEsporta_->popup(pwe->mapToGlobal(QPoint(0, pwe->height())));
    });
    gc->addWidget(pwe, 0, 3, 2, 1);

    // These names are written out in full because the connections below find the buttons by them.
    // A changed name here must be changed in the matching findChild too.
    const struct {
        const char* nome;
        const char* testo;
        int r, c;
    } comandi[] = {{"cmdOK(2)", "Crea Nuovo Progetto", 2, 0},
                   {"cmdOK(3)", "Crea Nuova Variante", 2, 1},
                   {"cmdOK(4)", "Crea Nuovo SAL", 2, 3},
                   {"cmdOK(0)", "Gestione SAL", 3, 3},
                   {"cmdOK(5)", "ELIMINA il Computo Selezionato", 3, 0},
                   {"cmdAltri(3)", "COPIA Computo/i  in altra Cartella", 3, 1},
                   {"cmdRaffronto", "QUADRO DI\nRAFFRONTO", 0, 4}};
    for (const auto& c : comandi) {
        auto* b = Pulsante(QString::fromLatin1(c.nome), QString::fromUtf8(c.testo), computi);
        // The comparison button in column 4 is two rows high. Buttons in column 1 are two columns
        // wide, so they reach up to column 3, where the statement commands begin.
        if (c.c == 4)
            gc->addWidget(b, c.r, c.c, 2, 1);
        else
            gc->addWidget(b, c.r, c.c, 1, c.c == 1 ? 2 : 1);
    }
    // Named apart from the cmdHelp(n) buttons, though it calls cmdHelp_Click with 4.
    auto* fittizi = Pulsante(QStringLiteral("cmdHelpFit"), QStringLiteral("?"), computi);
    fittizi->setFixedWidth(TwipsInPixel(500));
    gc->addWidget(fittizi, 3, 4, Qt::AlignLeft);
    pwe->setMinimumHeight(TwipsInPixel(800));
    computi->findChild<QPushButton*>(QStringLiteral("cmdRaffronto"))->setMinimumHeight(TwipsInPixel(800));
    // Needs all six buttons from cmdOK(0) to cmdOK(5): number 1 was made on its own above and the
    // other five come from the table. For a missing name findChild returns null and that command
    // would stay unconnected.
    for (int i = 0; i <= 5; ++i) {
        auto* b = computi->findChild<QPushButton*>(QStringLiteral("cmdOK(%1)").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
    }
    connect(note, &QPushButton::clicked, this, [this] { cmdHelp_Click(0); });
    connect(fittizi, &QPushButton::clicked, this, [this] { cmdHelp_Click(4); });
    connect(computi->findChild<QPushButton*>(QStringLiteral("cmdAltri(3)")), &QPushButton::clicked, this,
            [this] { cmdAltri_Click(3); });
    // The comparison window comes with the accounting.
    auto* raffronto = computi->findChild<QPushButton*>(QStringLiteral("cmdRaffronto"));
    // The state is set once, when the frame is built. Whether bills are open is left to
    // ApreRaffronto, which tests it at each click.
    raffronto->setEnabled(bool(Servizi().Raffronto));
    connect(raffronto, &QPushButton::clicked, this, &frmApreFile::ApreRaffronto);
    riga->addWidget(computi, 1);
    return frames_;
}

// Builds the panel with empty texts, because the name, path and note depend on the kind of bill;
// IniziaCreazione writes them each time it opens the panel.
QWidget* frmApreFile::CostruisceNuovoComputo()
{
    nuovoComputo_ = new QGroupBox(QStringLiteral("NUOVO COMPUTO"), this);
    nuovoComputo_->setObjectName(QStringLiteral("NuovoComputo"));
    auto* g = new QGridLayout(nuovoComputo_);
    // Option 0 copies the selected bill and option 1 starts empty. ConfermaNuovoComputo looks at
    // option 0 alone, which is enough since the two exclude each other.
    option5_[0] = Opzione(QStringLiteral("Option5(0)"), QString(), nuovoComputo_);
    option5_[1] = Opzione(QStringLiteral("Option5(1)"), QString(), nuovoComputo_);
    label4_ = Etichetta(QStringLiteral("Label4"), QString(), nuovoComputo_);
    label4_->setStyleSheet(QStringLiteral("background: #ffff00; font-weight: bold; padding: 2px 6px;"));
    label4_->setMinimumWidth(TwipsInPixel(1500));
    // Events of this label pass through the dialog's eventFilter before the label gets them.
    label4_->installEventFilter(this);
    g->addWidget(option5_[0], 0, 0);
    g->addWidget(label4_, 0, 1, Qt::AlignLeft);
    g->addWidget(option5_[1], 1, 0, 1, 2);
    lbPercorsoNuovo_ = Etichetta(QStringLiteral("lbPercorsoNuovo"), QString(), nuovoComputo_);
    // The path can be marked with the mouse and copied, but not edited.
    lbPercorsoNuovo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    g->addWidget(lbPercorsoNuovo_, 2, 0, 1, 2);
    lbNuovo_ = Etichetta(QStringLiteral("lbNuovo"), QString(), nuovoComputo_);
    lbNuovo_->setWordWrap(true);
    g->addWidget(lbNuovo_, 0, 2, 3, 1);
    g->setColumnStretch(2, 1);
    auto* pulsanti = new QVBoxLayout;
    // Index 0 confirms and 1 cancels, as cmdCreaComputo_Click expects.
    for (int i = 0; i < 2; ++i) {
        auto* b = Pulsante(QStringLiteral("cmdCreaComputo(%1)").arg(i),
                           i == 0 ? QStringLiteral("&O.K.") : QStringLiteral("&Annulla"), nuovoComputo_);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdCreaComputo_Click(i); });
        pulsanti->addWidget(b);
    }
    g->addLayout(pulsanti, 0, 3, 3, 1);
    return nuovoComputo_;
}

// One group box serves both a new work and the copying of bills. It gets no title here because
// cmdAltri_Click sets it according to the role, along with the labels that differ.
QWidget* frmApreFile::CostruisceNuovoLavoro()
{
    nuovoLavoro_ = new QGroupBox(this);
    nuovoLavoro_->setObjectName(QStringLiteral("NuovoLavoro"));
    auto* g = new QGridLayout(nuovoLavoro_);
    label1_[5] = Etichetta(QStringLiteral("Label1(5)"), TestiGestioneFile::NotaDestinazione, nuovoLavoro_);
    label1_[8] = Etichetta(QStringLiteral("Label1(8)"), QString(), nuovoLavoro_);
    label1_[3] = Etichetta(QStringLiteral("Label1(3)"), QStringLiteral("CREA in :"), nuovoLavoro_);
    label1_[3]->setStyleSheet(QStringLiteral("font-weight: bold;"));
    label1_[6] = Etichetta(QStringLiteral("Label1(6)"), QString(), nuovoLavoro_);
    label1_[6]->setStyleSheet(QStringLiteral("background: #ffff00; padding: 2px 6px;"));
    label1_[6]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label1_[6]->setMinimumWidth(TwipsInPixel(3000));
    label1_[2] = Etichetta(QStringLiteral("Label1(2)"), TestiGestioneFile::NotaNuovoLavoro, nuovoLavoro_);
    label1_[2]->setWordWrap(true);
    text1_ = new QLineEdit(nuovoLavoro_);
    text1_->setObjectName(QStringLiteral("Text1"));
    // Lets the dialog's eventFilter see what happens in the name box before the box does.
    text1_->installEventFilter(this);
    // Refused characters never reach the box, typed or pasted.
    connect(text1_, &QLineEdit::textEdited, this, [this](const QString& testo) {
        const QString filtrato = FiltraNomeLavoro(testo);
        if (filtrato != testo) {
            // Remembers that something was dropped, so that ConfermaNuovoLavoro asks the user to
            // accept the resulting name.
            nomeLavoroFiltrato_ = true;
            // The cursor moves back by the number of characters dropped. If a text of 10 becomes 8
            // with the cursor at 7, it goes to 5; with the cursor at 1 and 3 dropped the result is
            // -2, which qMax turns into 0.
            const int cursore = text1_->cursorPosition() - int(testo.size() - filtrato.size());
            // setText moves the cursor to the end, hence the position set afterwards. It does not
            // emit textEdited, so this handler is not entered again.
            text1_->setText(filtrato);
            text1_->setCursorPosition(qMax(0, cursore));
        }
    });
    connect(text1_, &QLineEdit::returnPressed, this, [this] { cmdOKnuovo_Click(0); });
    option4_[0] = Opzione(QStringLiteral("Option4(0)"), QStringLiteral("in Euro"), nuovoLavoro_);
    option4_[1] = Opzione(QStringLiteral("Option4(1)"), QStringLiteral("in Lire"), nuovoLavoro_);
    // Euro is the starting choice; ConfermaNuovoLavoro takes Lire when option 1 is checked and
    // Euro otherwise.
    option4_[0]->setChecked(true);
    // Kept in a member because cmdAltri_Click hides it, with the two currency options, when the
    // box is used for copying bills.
    cmdHelp3_ = Pulsante(QStringLiteral("cmdHelp(3)"), QStringLiteral("?"), nuovoLavoro_);
    cmdHelp3_->setFixedWidth(TwipsInPixel(500));
    connect(cmdHelp3_, &QPushButton::clicked, this, [this] { cmdHelp_Click(3); });

    g->addWidget(label1_[5], 0, 0, 1, 4);
    g->addWidget(label1_[8], 1, 0, 1, 4);
    g->addWidget(label1_[3], 2, 0);
    g->addWidget(label1_[6], 2, 1, 1, 3);
    g->addWidget(label1_[2], 3, 0, 1, 4);
    g->addWidget(text1_, 4, 0, 1, 2);
    g->addWidget(option4_[0], 4, 2);
    g->addWidget(option4_[1], 4, 3);
    g->addWidget(cmdHelp3_, 4, 4);
    g->setColumnStretch(1, 1);
    auto* pulsanti = new QVBoxLayout;
    // Index 0 confirms and 1 cancels, in either role of the box; cmdOKnuovo_Click looks at the
    // open panel to know which.
    for (int i = 0; i < 2; ++i) {
        auto* b = Pulsante(QStringLiteral("cmdOKnuovo(%1)").arg(i),
                           i == 0 ? QStringLiteral("&O.K.") : QStringLiteral("&Annulla"), nuovoLavoro_);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdOKnuovo_Click(i); });
        pulsanti->addWidget(b);
    }
    g->addLayout(pulsanti, 0, 5, 5, 1);
    return nuovoLavoro_;
}
