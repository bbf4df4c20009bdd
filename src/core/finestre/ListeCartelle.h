#pragma once
// The folder list and the drive list of the windows that pick folders.

#include <QComboBox>
#include <QListWidget>

// A folder list: the folders from the root down to the current one, then its
// sub-folders; a double click opens a folder. Names are matched without regard to case.
class ListaCartelle : public QListWidget {
    Q_OBJECT
public:
    explicit ListaCartelle(QWidget* genitore = nullptr);

    QString Path() const { return percorso_; }
    // False, and nothing changes, when the folder does not exist.
    bool SetPath(const QString& percorso);
    // Reads the folder again (after folders were made or removed).
    void Refresh();

signals:
    void Change();

private:
    QString percorso_;
};

// A drive list: the machine's drives by their mount point and label.
class ListaUnita : public QComboBox {
    Q_OBJECT
public:
    explicit ListaUnita(QWidget* genitore = nullptr);

    // The mount point of the chosen drive.
    QString Drive() const;
    // Chooses the drive that holds percorso (the drive list's own change follows).
    void SetDrive(const QString& percorso);
    void Refresh();

signals:
    void Change();
};
