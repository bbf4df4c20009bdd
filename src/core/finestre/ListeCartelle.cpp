/*
 * Fills two lists for choosing a place on disk, folders in one and drives in the other. In the
 * folder list a double click goes through SetPath, which checks the folder, stores its absolute
 * path and has Refresh rebuild the entries from it before Change is sent. In the drive list Change
 * follows the combo box's own index, except while Refresh refills it with signals blocked.
 */
#include "core/finestre/ListeCartelle.h"

#include "core/finestre/Finestre.h"

#include "core/Percorsi.h"
#include "core/Unita.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int RuoloPercorso = Qt::UserRole;

} // namespace

ListaCartelle::ListaCartelle(QWidget* genitore)
    : QListWidget(genitore)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // toString() gives a path of its own, which outlives voce when SetPath clears the list and
    // deletes the item.
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* voce) { SetPath(voce->data(RuoloPercorso).toString()); });
}

bool ListaCartelle::SetPath(const QString& percorso)
{
    const QString trovato = TrovaPercorso(NormalizzaPercorso(percorso));
    if (trovato.isEmpty() || !QFileInfo(trovato).isDir())
        return false;
    const QString nuovo = QDir::cleanPath(QFileInfo(trovato).absoluteFilePath());
    const bool cambiato = nuovo != percorso_;
    percorso_ = nuovo;
    Refresh();
    if (cambiato)
        emit Change();
    return true;
}

void ListaCartelle::Refresh()
{
    clear();
    if (percorso_.isEmpty())
        return;
    const QIcon aperta = IconaStile(this, QStyle::SP_DirOpenIcon);
    const QIcon chiusa = IconaStile(this, QStyle::SP_DirClosedIcon);
    QStringList antenati;
    for (QDir d(percorso_);;) {
        antenati.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int livello = 0;
    QListWidgetItem* corrente = nullptr;
    for (const QString& a : antenati) {
        // fileName() is empty for the root, so the root is shown by its path.
        const QString nome = a == QLatin1String("/") ? a : QFileInfo(a).fileName();
        // For /usr/share the indents are 0, 2 and 4 spaces, and its sub-folders get 6. The parent
        // given here also adds the item to the list.
        auto* voce = new QListWidgetItem(aperta, QString(livello * 2, QLatin1Char(' ')) + nome, this);
        voce->setData(RuoloPercorso, a);
        corrente = voce;
        ++livello;
    }
    QStringList figli = QDir(percorso_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(figli.begin(), figli.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& f : figli) {
        auto* voce = new QListWidgetItem(chiusa, QString(livello * 2, QLatin1Char(' ')) + f, this);
        voce->setData(RuoloPercorso, UnisciPercorso(percorso_, f));
    }
    setCurrentItem(corrente);
}

ListaUnita::ListaUnita(QWidget* genitore)
    : QComboBox(genitore)
{
    Refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

void ListaUnita::Refresh()
{
    const QSignalBlocker blocco(this);
    // Read before clear() so the same drive can be chosen again; if it is gone the first one is
    // taken, without Change.
    const QString prima = Drive();
    clear();
    for (const UnitaDisco& u : ElencoUnita()) {
        const QString testo = u.nome.isEmpty() ? u.radice : QStringLiteral("%1 [%2]").arg(u.radice, u.nome);
        addItem(testo, u.radice);
    }
    const int i = findData(prima);
    setCurrentIndex(i >= 0 ? i : 0);
}

QString ListaUnita::Drive() const
{
    return currentData().toString();
}

void ListaUnita::SetDrive(const QString& percorso)
{
    const QString radice = UnitaDiPercorso(percorso);
    int i = findData(radice);
    // A drive not yet listed is added under its bare root; an empty root adds nothing.
    if (i < 0 && !radice.isEmpty()) {
        addItem(radice, radice);
        i = count() - 1;
    }
    if (i >= 0)
        setCurrentIndex(i);
}
