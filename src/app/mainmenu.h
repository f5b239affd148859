#pragma once
// The menu bar of the main window, built once at start from one table.
#include <functional>

class QMenuBar;
class QWidget;

namespace kavendro {

class PlanerHooks;

// What the menu's actions need from the program.
struct MenuContext {
    QWidget* parent = nullptr;                  // the main window
    std::function<PlanerHooks*()> planer;       // the open planner, or null
    std::function<void()> end;                 // the shutdown procedure
    std::function<void()> delData;              // FktDelData
    std::function<void()> reorgan;              // FktReorgan
};

// Fills `bar` with the titles and items; every item runs its action through Fenster, the
// planner hooks or the shared procedures.
void buildMainMenu(QMenuBar* bar, const MenuContext& ctx);

} // namespace kavendro
