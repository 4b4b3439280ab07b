/*
 * Builds the menu bar with its captions, object names and first check marks, but attaches no
 * commands. BindControls and ConnectSettings connect the items later, and BuildRoomAndExport
 * inserts its own entries before N1 and mmHelp, so BuildMenu must run before all three.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/form1.h"

// The main menu MainMenu1: File, Options, Help. No item has a shortcut; the
// "&" of a caption marks its access letter.

namespace tesmoral {

namespace {

QMenu* Submenu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    // A menu's entry in the bar is a separate QAction, so it is given the name as well.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu* Submenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* menu = parent->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* Item(QMenu* menu, const char* name, const char* caption) {
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// Items are not grouped, so Qt toggles just the one clicked. ChooseShadowType and
// ChooseTextureStyle then set every mark in their set, which also restores the tick when the
// chosen item is clicked again.
QAction* CheckItem(QMenu* menu, const char* name, const char* caption, bool checked) {
    QAction* item = Item(menu, name, caption);
    item->setCheckable(true);
    item->setChecked(checked);
    return item;
}

QAction* Separator(QMenu* menu, const char* name) {
    QAction* line = menu->addSeparator();
    line->setObjectName(QString::fromLatin1(name));
    return line;
}

}  // namespace

void TForm1::BuildMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    mmFile = Submenu(MainMenu1, "mmFile", "&File");
    mmOpen = Item(mmFile, "mmOpen", "&Open...");
    mmSave = Item(mmFile, "mmSave", "&Save...");
    N1 = Separator(mmFile, "N1");
    mmClose = Item(mmFile, "mmClose", "&Close");
    N2 = Separator(mmFile, "N2");
    mmExit = Item(mmFile, "mmExit", "E&xit");

    mmOptions = Submenu(MainMenu1, "mmOptions", "&Options");
    mmShadowType = Submenu(mmOptions, "mmShadowType", "&Shadow Type");
    mmNoShadows = CheckItem(mmShadowType, "mmNoShadows", "&No Shadows", false);
    mmAdjacentWalls = CheckItem(mmShadowType, "mmAdjacentWalls", "Adjacent &Walls", false);
    // Agrees with CopyRenderInputs, which falls back to StandAlone when neither of the other two
    // is ticked.
    mmStandAlone = CheckItem(mmShadowType, "mmStandAlone", "Stand &Alone", true);
    mmTextureStyle = Submenu(mmOptions, "mmTextureStyle", "&Texture Style");
    mmExtruded = CheckItem(mmTextureStyle, "mmExtruded", "&Extruded", true);
    mmWrapAround = CheckItem(mmTextureStyle, "mmWrapAround", "&Wrap Around", false);
    mmWrapAround->setEnabled(false);  // for the whole run
    // Disabling the menu's own action greys the Options title in the bar, so neither submenu can
    // be opened until it is enabled.
    mmOptions->menuAction()->setEnabled(false);

    mmHelp = Submenu(MainMenu1, "mmHelp", "&Help");
    mmAbout = Item(mmHelp, "mmAbout", "&About...");
}

}  // namespace tesmoral
