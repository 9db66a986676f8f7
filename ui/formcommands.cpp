/*
 * closeQuery answers true at once, so closeEvent accepts every close; the other commands here
 * return without changing any state.
 */
#include "form.h"

// filled by the commands work
void TmainForm::newMaze() {}
void TmainForm::openMaze() {}
void TmainForm::saveMaze() {}
void TmainForm::saveOtherName() {}
void TmainForm::saveImage() {}
void TmainForm::saveImage2() {}
void TmainForm::exitProgram() {}
void TmainForm::chgSize() {}
void TmainForm::setOpt() {}
void TmainForm::makeMaze() {}
bool TmainForm::closeQuery() { return true; }
