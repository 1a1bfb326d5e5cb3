#pragma once
// The UI kit gallery: one window showing every widget of the kit with live demonstration data, in
// the active theme. Its state is demonstration data only; it changes nothing outside itself but
// the active theme, the notification list and the menus it opens.
namespace zerka::ui {

// The process-wide "gallery open" flag, false at start.
bool& galeriAcik();
// Draws the gallery window while the flag is set; call inside the UI frame.
void galeriCiz();
// Section headers the last drawn gallery frame showed (for tests and diagnostics).
int galeriBolumSayisi();

}  // namespace zerka::ui
