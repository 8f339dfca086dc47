/*
 * Builds the tray menu from a show/hide entry, one checkable entry per profile and Quit, and turns
 * each click into a signal. Profile entries are found again by their order in the action group, so
 * entry i is the profile that profileChosen reports as index i.
 */
#include "traymenu.h"

#include "profilename.h"

#include <QAction>
#include <QActionGroup>

TrayMenu::TrayMenu(int profileCount, QWidget *parent)
    : QMenu(parent)
{
    showHide = addAction(tr("Hide"));
    connect(showHide, &QAction::triggered, this, &TrayMenu::showHideChosen);
    addSeparator();
    profiles = new QActionGroup(this);
    // ExclusiveOptional lets setCurrentProfile leave every entry unchecked when the index matches
    // none.
    profiles->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int index = 0; index < profileCount; ++index) {
        QAction *profile = addAction(profileName(index));
        profile->setCheckable(true);
        profiles->addAction(profile);
        connect(profile, &QAction::triggered, this, [this, index] {
            // The check follows the keyboard, not the click: the owner sets it once the
            // switch is made.
            emit profileChosen(index);
        });
    }
    addSeparator();
    quit = addAction(tr("Quit (&Q)"));
    connect(quit, &QAction::triggered, this, &TrayMenu::quitChosen);
}

void TrayMenu::setWindowShown(bool shown)
{
    showHide->setText(shown ? tr("Hide") : tr("Show"));
}

void TrayMenu::setCurrentProfile(int index)
{
    const QList<QAction *> entries = profiles->actions();
    for (int i = 0; i < entries.size(); ++i)
        entries[i]->setChecked(i == index);
}

QAction *TrayMenu::profileEntry(int index) const
{
    const QList<QAction *> entries = profiles->actions();
    // Any index out of range, negative included, gives nullptr.
    return index >= 0 && index < entries.size() ? entries[index] : nullptr;
}
