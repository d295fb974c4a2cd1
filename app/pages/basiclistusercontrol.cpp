/*
 * Implements the base of the list pages. The constructor builds the actions, the tool bar, the
 * search box and the grid, in that order, because the tool bar, the search buttons and the grid's
 * menu all reuse the actions. A page then adds its search controls and calls Init, which chains
 * the tab order, names the database, builds the query from the page's clauses and sorts by the
 * first column. Every action but Reset Columns goes through ExecuteListAction. Searching, sorting
 * and editing all end in BuildSQL and Requery, which reopen dsBrowse over qBrowse and refresh the
 * count and the action states.
 */
#include "basiclistusercontrol.h"

#include "DataModule.h"
#include "controls/MRXLabel.h"
#include "controls/taborder.h"
#include "core/error.h"
#include "dialogs/viewnotes.h"
#include "export/datasetexport.h"
#include "globaloptions.h"
#include "gui/errorguard.h"
#include "pages/listexportrows.h"
#include "pages/listicons.h"
#include "reports/reportdesigner.h"
#include "seams/prompter.h"
#include "text/datetimetext.h"
#include "text/durationtext.h"
#include "widgets/datagrid.h"
#include "widgets/editbutton.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString NoCriterion = QStringLiteral("At least one search criterion must be specified.");
const QString RecordGone = QStringLiteral("The record could not be found: it may have been deleted.");
const QString ReporterDataset = QStringLiteral("ReporterDataset");
}  // namespace

TListUserControl::TListUserControl(const QString &TableName, QWidget *parent)
    : TUserControl(TableName, parent), dsBrowse(qBrowse)
{
    AutoHint = true;
    ContentLayout()->setContentsMargins(4, 0, 4, 4);
    // Actions come first because the tool bar, search buttons and grid menu built next all take
    // them.
    CreateActions();
    BuildToolBar();
    BuildSearchBox();
    BuildGrid();
}

// ---- Building the page ----

QAction *TListUserControl::CreateAction(const QString &Caption, const QString &Hint, const QIcon &Icon)
{
    auto *action = new QAction(Icon, Caption, this);
    action->setStatusTip(Hint);
    // With no hint the tool tip is the caption without its mnemonic ampersand, so "&Reset Columns"
    // would show "Reset Columns".
    action->setToolTip(Hint.isEmpty() ? QString(Caption).remove(QLatin1Char('&')) : Hint);
    return action;
}

void TListUserControl::CreateActions()
{
    NewAction = CreateAction(QStringLiteral("&New"), QStringLiteral("Add a new record."), ListIcons::newRecord());
    EditAction = CreateAction(QStringLiteral("&Edit"), QStringLiteral("Edit the selected record."), ListIcons::editRecord());
    DeleteAction = CreateAction(QStringLiteral("&Delete"), QStringLiteral("Delete the selected record."),
                                ListIcons::deleteRecord());
    ViewAction = CreateAction(QStringLiteral("&View"), QStringLiteral("View the selected record."), ListIcons::viewRecord());
    ExportAction = CreateAction(QStringLiteral("E&xport"), QStringLiteral("Export the contents of the list."),
                                ListIcons::exportList());
    PrintAction = CreateAction(QStringLiteral("&Print"), QStringLiteral("Print the contents of the list."),
                               ListIcons::printList());
    DesignAction = CreateAction(QStringLiteral("&Design"), QStringLiteral("Design a report."), ListIcons::designReport());
    FindAction = CreateAction(QStringLiteral("&Find"), QStringLiteral("Find records using the specified criteria."));
    ClearAction = CreateAction(QStringLiteral("&Clear"), QStringLiteral("Reset the find criteria fields."));
    ViewNotesAction = CreateAction(QStringLiteral("View Notes ..."), QString());
    ResetColumnsAction = CreateAction(QStringLiteral("&Reset Columns"), QStringLiteral("Reset the column widths."));
    CopyToClipBoardAction = CreateAction(QStringLiteral("Copy to Clipboard"),
                                         QStringLiteral("Copy the highlighted area to the clipboard."));
    // Design starts hidden, and a hidden action's button is also left out of ChainTabOrder.
    DesignAction->setVisible(false);
    // The shared handler tells these actions apart by pointer; Reset Columns is left out here and
    // gets its own handler below.
    for (QAction *action : {NewAction, EditAction, DeleteAction, ViewAction, ExportAction, PrintAction, DesignAction,
                            FindAction, ClearAction, ViewNotesAction, CopyToClipBoardAction})
        connectGuarded(action, &QAction::triggered, this, [this, action] { ExecuteListAction(action); });
    connectGuarded(ResetColumnsAction, &QAction::triggered, this, [this] { ResetColumnsActionExecute(); });
}

void TListUserControl::BuildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(20, 20));
    ToolBar1->addActions({NewAction, EditAction, DeleteAction, ViewAction, ExportAction});
    ToolBar1->addSeparator();
    ToolBar1->addActions({PrintAction, DesignAction});
    // The buttons take the focus in turn, so the keyboard reaches them as it does the rest.
    for (QToolButton *button : ToolBar1->findChildren<QToolButton *>()) {
        button->setMinimumSize(46, 36);
        button->setFocusPolicy(Qt::TabFocus);
    }
    ContentLayout()->addWidget(ToolBar1);
}

void TListUserControl::BuildSearchBox()
{
    SearchBox = new QGroupBox(QStringLiteral("Search"), this);
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    // The caption alone is bold: a style sheet's font does not pass on to the controls.
    SearchBox->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    ButtonFind = new QPushButton(FindAction->text(), SearchBox);
    ButtonClear = new QPushButton(ClearAction->text(), SearchBox);
    RecordCountLabel = new TMRXLabel(SearchBox);
    ButtonFind->setStatusTip(FindAction->statusTip());
    ButtonClear->setStatusTip(ClearAction->statusTip());
    // The buttons trigger the actions rather than calling handlers, so a click, the menu and Enter
    // in a search box all take the same path.
    connect(ButtonFind, &QPushButton::clicked, FindAction, &QAction::trigger);
    connect(ButtonClear, &QPushButton::clicked, ClearAction, &QAction::trigger);

    // Label and control of search column c go to grid columns 2c and 2c+1; this grid is nested in
    // the row below.
    FSearchControls = new QGridLayout;
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ButtonFind);
    buttons->addWidget(ButtonClear);
    buttons->addStretch();
    auto *row = new QHBoxLayout;
    row->addLayout(FSearchControls);
    row->addSpacing(8);
    row->addLayout(buttons);
    // The trailing stretch keeps the search controls and buttons at the left instead of spreading
    // them across the box.
    row->addStretch(1);
    auto *layout = new QVBoxLayout(SearchBox);
    layout->addLayout(row);
    layout->addWidget(RecordCountLabel);
    ContentLayout()->addWidget(SearchBox);
}

void TListUserControl::BuildGrid()
{
    ListGrid = new DataGrid(this);
    ListGrid->setObjectName(QStringLiteral("ListGrid"));
    ListGrid->setAccessibleName(QStringLiteral("List"));
    ListGrid->setModel(&dsBrowse);
    ContentLayout()->addWidget(ListGrid, 1);
    // Moving the grid's current row moves qBrowse's record, so the row actions work on the row the
    // user picked.
    connect(ListGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { qBrowse.setRecNo(current.row()); });
    connectGuarded(ListGrid, &DataGrid::doubleClicked, this, [this] { ListGridDblClick(); });
    connect(ListGrid, &DataGrid::headerClicked, this,
            [this](int column) { guarded([this, column] { ListGridClickSort(column + 1); }); });
    connect(&dsBrowse, &ListGridModel::readFailed, this,
            [this](const QString &message) { guarded([this, message] { ReadFailed(message); }); });

    ListGridPopupMenu = new QMenu(this);
    ListGridPopupMenu->setObjectName(QStringLiteral("ListGridPopupMenu"));
    ListGridPopupMenu->addActions({NewAction, EditAction, DeleteAction, ViewAction});
    ListGridPopupMenu->addSeparator();
    ListGridPopupMenu->addActions({ExportAction, PrintAction});
    ListGridPopupMenu->addSeparator();
    ListGridPopupMenu->addAction(ViewNotesAction);
    ListGridPopupMenu->addSeparator();
    ListGridPopupMenu->addActions({ResetColumnsAction, CopyToClipBoardAction});
    ListGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request point is in viewport coordinates, so it is mapped from the viewport rather than
    // from the grid.
    connect(ListGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { ListGridPopupMenu->popup(ListGrid->viewport()->mapToGlobal(at)); });
}

void TListUserControl::AddSearchControl(const QString &Caption, QWidget *Control, int Column)
{
    // Finds the first free row by probing the column's control cell: with two controls already in
    // column 1, grid column 3 is taken at rows 0 and 1, so row becomes 2.
    int row = 0;
    while (FSearchControls->itemAtPosition(row, 2 * Column + 1))
        ++row;
    auto *label = new QLabel(Caption, SearchBox);
    // The label names the box that takes the focus; the text box of a picker or date box
    // lies inside it, where no label finds it, so it is given the label's name.
    QWidget *box = Control->focusProxy() ? Control->focusProxy() : Control;
    label->setBuddy(box);
    // Only an inner focus box is renamed, with the ampersand dropped, so "&Client" becomes
    // "Client".
    if (box != Control)
        box->setAccessibleName(QString(Caption).remove(QLatin1Char('&')));
    FSearchControls->addWidget(label, row, 2 * Column);
    FSearchControls->addWidget(Control, row, 2 * Column + 1);
    // ArrangeSearchControls and StackingSaves both work from this list, not from the grid.
    FSearchRows.append({label, Control, Column});
    // A picker puts both its text box and its button into the tab chain, in that order.
    if (auto *pickBox = qobject_cast<EditButton *>(Control))
        FSearchTabOrder << pickBox->lineEdit() << pickBox->button();
    else
        FSearchTabOrder << box;
    // Only a line edit, whether plain or a focus proxy, gets Enter wired to Find.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        connect(edit, &QLineEdit::returnPressed, FindAction, &QAction::trigger);
}

void TListUserControl::ArrangeSearchControls(bool SideBySide)
{
    // Returning when the mode is unchanged keeps resizeEvent from moving every widget on each
    // resize.
    if (SideBySide == FSearchSideBySide)
        return;
    FSearchSideBySide = SideBySide;
    QList<SearchRow> rows = FSearchRows;
    // The stable sort groups rows by column and keeps each column's adding order, so when stacked,
    // column 0's rows come first in their order, then column 1's.
    std::stable_sort(rows.begin(), rows.end(), [](const SearchRow &a, const SearchRow &b) { return a.Column < b.Column; });
    QHash<int, int> nextRowOfColumn;
    int nextRow = 0;
    for (const SearchRow &row : rows) {
        // Side by side, each column counts its own rows; stacked, one counter runs over all of
        // them. Two rows in column 0 and one in column 1 take rows 0, 1, 0 side by side, or 0, 1,
        // 2 stacked in grid columns 0 and 1.
        const int at = SideBySide ? nextRowOfColumn[row.Column]++ : nextRow++;
        const int column = SideBySide ? 2 * row.Column : 0;
        // Each widget leaves its old cell before it is placed in the new one.
        FSearchControls->removeWidget(row.Label);
        FSearchControls->removeWidget(row.Control);
        FSearchControls->addWidget(row.Label, at, column);
        FSearchControls->addWidget(row.Control, at, column + 1);
    }
}

int TListUserControl::StackingSaves() const
{
    const auto widthOf = [](const QWidget *widget) {
        // This is the least width the layout would give the widget: the larger of its set minimum
        // and its minimum size hint.
        return qMax(widget->minimumWidth(), widget->minimumSizeHint().width());
    };
    QHash<int, int> labelWidths;
    QHash<int, int> controlWidths;
    for (const SearchRow &row : FSearchRows) {
        labelWidths[row.Column] = qMax(labelWidths.value(row.Column), widthOf(row.Label));
        controlWidths[row.Column] = qMax(controlWidths.value(row.Column), widthOf(row.Control));
    }
    // A negative spacing counts as 0.
    const int spacing = qMax(0, FSearchControls->horizontalSpacing());
    // Starting at -spacing drops the gap after the last column, because each column below adds its
    // label, its control and two gaps.
    int sideBySide = -spacing;
    int widestLabel = 0;
    int widestControl = 0;
    for (auto column = labelWidths.cbegin(); column != labelWidths.cend(); ++column) {
        sideBySide += column.value() + spacing + controlWidths.value(column.key()) + spacing;
        widestLabel = qMax(widestLabel, column.value());
        widestControl = qMax(widestControl, controlWidths.value(column.key()));
    }
    // Stacked, one label column and one control column remain, each as wide as its widest member.
    // Columns of 60+150 and 80+100 with spacing 6 give 408 side by side and 80+6+150 = 236
    // stacked, a saving of 172.
    return qMax(0, sideBySide - (widestLabel + spacing + widestControl));
}

QSize TListUserControl::minimumSizeHint() const
{
    QSize hint = TUserControl::minimumSizeHint();
    // While side by side, the saving is taken off, so the page may be shrunk as far as the stacked
    // layout allows.
    if (FSearchSideBySide)
        hint.rwidth() -= StackingSaves();
    return hint;
}

void TListUserControl::resizeEvent(QResizeEvent *event)
{
    TUserControl::resizeEvent(event);
    // While side by side the hint already has the saving taken off, so adding it back gives the
    // width that the side-by-side layout needs.
    ArrangeSearchControls(width() >= minimumSizeHint().width() + StackingSaves());
}

QLineEdit *TListUserControl::AddSearchEdit(const QString &Caption, int Column)
{
    auto *edit = new QLineEdit(SearchBox);
    edit->setFixedWidth(150);
    AddSearchControl(Caption, edit, Column);
    return edit;
}

// ---- Set-up and the query ----

void TListUserControl::ChainTabOrder()
{
    QList<QWidget *> order;
    for (QAction *action : ToolBar1->actions())
        if (QWidget *button = ToolBar1->widgetForAction(action); button && action->isVisible() && !action->isSeparator())
            order << button;
    // Built in Init, so the chain holds the search controls that the page's constructor added,
    // followed by Find, Clear and the grid.
    chainTabOrder(order << FSearchTabOrder << ButtonFind << ButtonClear << ListGrid);
}

void TListUserControl::Init()
{
    ChainTabOrder();
    qBrowse.setDatabaseName(dmData->MainDB.name());
    // Backup, restore, optimize and repair close every data set: the rows this list would
    // fetch by their ids may have moved, so it shows none until it is searched again.
    connect(dmData, &TdmData::DataSetsClosed, this, &TListUserControl::CloseList);
    // Runs before setColumns, so the grid receives columns that already show durations.
    ShowDurationColumnsAsDurations();
    dsBrowse.setColumns(Columns);
    // Init starts with no condition and no order; the sort at the end sets FOrderBy.
    FWhereClause.clear();
    FWhereParams.clear();
    FOrderBy.clear();
    BuildSQL();
    ResetColumnsActionExecute();
    UpdateActionStates();
    // The page opens also when its table cannot be read: the error is shown, and Find or
    // Clear tries again.
    guarded([this] { ListGridClickSort(1); });
}

void TListUserControl::ShowDurationColumnsAsDurations()
{
    // Field names match without regard to case, and a column that already has a text function
    // keeps it.
    for (ListColumn &column : Columns)
        if (!column.text && FDurationFields.contains(column.field, Qt::CaseInsensitive))
            column.text = &DurationText::ofValue;
}

void TListUserControl::BuildSQL()
{
    // An empty select list becomes "*" and stays so, and later builds reuse it.
    if (FFieldList.isEmpty())
        FFieldList = QStringLiteral("*");
    ListQuery query;
    query.table = FTableName;
    query.fields = FFieldList;
    query.joins = FJoinClause;
    query.where = FWhereClause;
    query.params = FWhereParams;
    query.orderBy = FOrderBy;
    // Only the query is set here; no rows are read until Requery reopens the model.
    dsBrowse.setQuery(query);
}

void TListUserControl::Requery()
{
    // The count is cleared first, so a failing reopen leaves no stale count behind.
    RecordCountLabel->Clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard runs on return and on a throw from reopen, so the cursor is restored and the
    // actions match whatever state the list ends in.
    const auto restore = qScopeGuard([this] {
        UpdateActionStates();
        QApplication::restoreOverrideCursor();
    });
    dsBrowse.reopen();
    RecordCountLabel->setText(QStringLiteral("Total No. of Records Found: %1").arg(qBrowse.recordCount()));
    // Selecting row 0 also moves qBrowse there through the currentRowChanged connection.
    ListGrid->setCurrentIndex(dsBrowse.index(0, 0));
}

void TListUserControl::UpdateActionStates()
{
    const bool open = qBrowse.isOpen();
    // New needs only an open list, while the row actions need at least one row; Find, Clear and
    // the others are not touched.
    const bool rows = open && !qBrowse.isEmpty();
    NewAction->setEnabled(open);
    for (QAction *action : {EditAction, DeleteAction, ViewAction, ExportAction, PrintAction})
        action->setEnabled(rows);
}

void TListUserControl::ReadFailed(const QString &Message)
{
    // Closing first means that the grid and actions show no rows that failed to read before the
    // error goes on.
    CloseList();
    throw DatabaseError(Message);
}

void TListUserControl::CloseList()
{
    dsBrowse.close();
    RecordCountLabel->Clear();
    UpdateActionStates();
}

// ---- Actions ----

void TListUserControl::ExecuteListAction(QAction *Action)
{
    if (Action == NewAction) {
        // A true result means the editor changed something, so the list is read again.
        if (AddNew())
            Requery();
    } else if (Action == EditAction) {
        if (EditSelected())
            Requery();
    } else if (Action == ViewAction) {
        // Viewing changes nothing, so its result is not used.
        ViewSelected();
    } else if (Action == DeleteAction) {
        if (DeleteSelected())
            Requery();
    } else if (Action == CopyToClipBoardAction) {
        ListGrid->copySelection();
    } else if (Action == ExportAction) {
        ExportList();
    } else if (Action == PrintAction) {
        PrintList();
    } else if (Action == DesignAction) {
        DesignReport();
    } else if (Action == FindAction) {
        FindRecords();
    } else if (Action == ViewNotesAction) {
        ViewNotes();
    } else if (Action == ClearAction) {
        ClearSearch();
    }
}

bool TListUserControl::AddNew()
{
    return FEditFormClass(this)->AddRecord();
}

bool TListUserControl::EditSelected()
{
    return RunOnSelected([this](TEditForm &Editor) { return Editor.EditRecord(qBrowse, FBookmark); });
}

bool TListUserControl::ViewSelected()
{
    return RunOnSelected([this](TEditForm &Editor) { return Editor.ViewRecord(qBrowse, FBookmark); });
}

bool TListUserControl::DeleteSelected()
{
    // The key is read at FBookmark, which RunOnSelected has just set to the current row.
    return RunOnSelected([this](TEditForm &Editor) { return Editor.DeleteRecord(GetSelectedKey(FBookmark)); });
}

bool TListUserControl::RunOnSelected(const std::function<bool(TEditForm &)> &Operation)
{
    if (!CurrentRowStillThere())
        return false;
    FBookmark = qBrowse.recNo();
    // The guard sets FBookmark back to -1 on every way out, including a throw from Operation.
    const auto release = qScopeGuard([this] { FBookmark = -1; });
    const std::unique_ptr<TEditForm> editor = FEditFormClass(this);
    return Operation(*editor);
}

bool TListUserControl::CurrentRowStillThere()
{
    if (!qBrowse.isOpen() || qBrowse.eof())
        return false;
    // The row is read again by record number. When it is gone the user is told and the list is
    // read again, and the editor is not made.
    if (dsBrowse.refreshRow(qBrowse.recNo()))
        return true;
    Prompter::error(RecordGone);
    Requery();
    return false;
}

QString TListUserControl::GetSelectedKey(int Bookmark)
{
    if (!qBrowse.isOpen())
        return QString();
    // This moves the list's current record to Bookmark. A list at eof gives an empty key, as does
    // one with no "_PK" field.
    qBrowse.setRecNo(Bookmark);
    for (int i = 0; i < qBrowse.fieldCount(); ++i)
        if (qBrowse.fieldDef(i).name.contains(QLatin1String("_PK")))
            return qBrowse.eof() ? QString() : qBrowse.value(i).toText();
    return QString();
}

void TListUserControl::ListGridDblClick()
{
    // The double-click goes through Edit, so it does nothing while Edit is disabled.
    EditAction->trigger();
}

void TListUserControl::ResetColumnsActionExecute()
{
    ListGrid->resetColumnWidths();
}

// ---- Sorting and searching ----

void TListUserControl::ListGridClickSort(int Column)
{
    // Column runs from 1 to the number of Columns.
    const ListColumn &column = Columns.at(Column - 1);
    const QString direction =
        ListGrid->sortOrder() == Qt::DescendingOrder ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // Descending in the header gives " DESC" and any other order " ASC". The new order replaces
    // the old one, and the page's condition and parameters are kept.
    FOrderBy = column.field + direction;
    BuildSQL();
    Requery();
    SetStatusText(QStringLiteral("Sorted By ") + column.title);
}

QList<QLineEdit *> TListUserControl::PlainSearchEdits() const
{
    // Direct children only: the text boxes inside pickers and date boxes are not found here, and
    // HasExtraCriteria covers those.
    return SearchBox->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
}

void TListUserControl::FindRecords()
{
    const QList<QLineEdit *> edits = PlainSearchEdits();
    const bool typed = std::any_of(edits.cbegin(), edits.cend(), [](const QLineEdit *edit) { return !edit->text().isEmpty(); });
    // When every plain box is empty and there is no extra criterion, the search is refused with a
    // message and the list stays as it was.
    if (typed || HasExtraCriteria())
        ApplySearch();
    else
        Prompter::information(NoCriterion);
}

void TListUserControl::ApplySearch()
{
    BuildSQL();
    Requery();
}

void TListUserControl::ClearSearch()
{
    // Only the direct line edits are cleared; the condition and its parameters are dropped, while
    // the sort order stays.
    for (QLineEdit *edit : PlainSearchEdits())
        edit->clear();
    FWhereClause.clear();
    FWhereParams.clear();
    BuildSQL();
    Requery();
}

bool TListUserControl::HasExtraCriteria() const
{
    return false;
}

// ---- Export, print, notes ----

void TListUserControl::ExportList()
{
    // The export reads the list's rows and shows the duration fields as durations, as the grid
    // does.
    TListExportRows rows(qBrowse.cursor(), FDurationFields);
    DataSetExport exporter;
    exporter.setDateFormat(DateTimeText::shortDateFormat());
    exporter.setTitle(FReportTitle);
    exporter.execute(rows, this);
}

void TListUserControl::PrintList()
{
    RunReport([this] { Reporter.showPreview(this); });
}

void TListUserControl::DesignReport()
{
    RunReport([this] { designReport(Reporter, this); });
}

void TListUserControl::RunReport(const std::function<void()> &Show)
{
    Reporter.setTitle(FReportTitle);
    // The path is the reports folder and the file name joined by plain concatenation.
    FReportFile = GlobalOptions->FReportsFolder + FReportName;
    // The report reads the rows through a cursor of its own: the list stays on its row.
    ListCursor rows = qBrowse.cursor();
    Reporter.registerDataSet(ReporterDataset, &rows);
    // The guard is declared after rows, so it unregisters the cursor before rows is destroyed,
    // whether the function returns or throws.
    const auto forget = qScopeGuard([this] { Reporter.registerDataSet(ReporterDataset, nullptr); });
    Reporter.loadFromFile(FReportFile);
    Show();
}

void TListUserControl::ReadNotes()
{
    const auto text = [this](const QString &field) {
        // An empty field name, a closed list or no current row gives empty text, so a page without
        // projects shows an empty project.
        return field.isEmpty() || !qBrowse.isOpen() || qBrowse.eof() ? QString() : qBrowse.fieldValue(field).toText();
    };
    FNotesClient = text(FNotesFields.Client);
    FNotesProject = text(FNotesFields.Project);
    FNotesText = text(FNotesFields.Notes);
}

void TListUserControl::ViewNotes()
{
    // The notes are read again from the current row on each view.
    ReadNotes();
    ShowNotes(FNotesClient, FNotesProject, FNotesText);
}
