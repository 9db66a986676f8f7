// SPDX-License-Identifier: MIT
#include "dialogs/filedialogfit.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace {

// Room for the places list, about fifty characters of name and the three
// other columns at the program's 12-pixel font.
constexpr int wantedWidth = 840;
constexpr int wantedHeight = 520;

} // namespace

void fileDialogFit::apply(QFileDialog *dialog)
{
    QScreen *screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    QSize size(wantedWidth, wantedHeight);
    if (screen) {
        // A small screen gets nine tenths of its free area rather than a dialog that spills over.
        const QSize area = screen->availableGeometry().size() * 9 / 10;
        size = size.boundedTo(area);
    }
    dialog->resize(size.expandedTo(dialog->minimumSizeHint()));

    // The places list as wide as its widest entry, up to a quarter of the dialog.
    auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = dialog->findChild<QSplitter *>(QStringLiteral("splitter"));
    if (places && splitter && splitter->count() == 2) {
        const int widest = places->sizeHintForColumn(0) + 2 * places->frameWidth() + 4;
        const int left = std::min(widest, dialog->width() / 4);
        splitter->setSizes({left, dialog->width() - left});
    }

    // The detail view: refitted by the header as the folder is read in the
    // background and whenever another folder is shown.
    auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!details || !details->model())
        return;
    QHeaderView *header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < details->model()->columnCount(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}
