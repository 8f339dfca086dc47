#pragma once

#include <QMenu>

class QAction;
class QActionGroup;

// The tray icon's menu: show or hide the window, the keyboard's profiles (the current
// one checked; the owner keeps it in step with the keyboard) and Quit.
class TrayMenu : public QMenu
{
    Q_OBJECT

public:
    TrayMenu(int profileCount, QWidget *parent = nullptr);

    // The first entry says what it will do: "Show" for a hidden window, else "Hide".
    void setWindowShown(bool shown);
    // Checks profile `index`; any other index checks none.
    void setCurrentProfile(int index);

    QAction *showHideEntry() const { return showHide; }
    QAction *profileEntry(int index) const;
    QAction *quitEntry() const { return quit; }

signals:
    void showHideChosen();
    void profileChosen(int index);
    void quitChosen();

private:
    QAction *showHide = nullptr;
    QActionGroup *profiles = nullptr;
    QAction *quit = nullptr;
};
