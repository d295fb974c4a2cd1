#pragma once

#include "editors/basiceditform.h"
#include "engine/listdata.h"
#include "pages/basicusercontrol.h"
#include "reports/report.h"
#include "widgets/listgridmodel.h"

class DataGrid;
class QAction;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class TMRXLabel;

// The base of the list pages: the rows of one table, joined with the client and project
// tables where the table refers to them, in a read-only grid that reads the rows as it
// scrolls. From it the user searches, sorts by a column header, adds, edits, views and
// deletes rows through the table's record editor, exports the list, prints it through a
// report template, and reads the current row's notes.
//
// A concrete page builds its search controls in its constructor (AddSearchEdit,
// AddSearchControl) and declares in its Init, before calling this Init: its help context,
// FEditFormClass, FFieldList (when it lists fixed fields rather than every column),
// FJoinClause (when it joins), Columns, FReportTitle and FReportName, FNotesFields, and
// FDurationFields when it has any: the grid and the export show those as hours and minutes
// ("25:00"), never as a time of day (its report template marks them as durations). It overrides ApplySearch to turn its
// search controls into FWhereClause, whose values go into FWhereParams as named
// parameters: no text from outside is ever put into the SQL itself.
class TListUserControl : public TUserControl {
    Q_OBJECT

public:
    // The list's query: its select list, joins, condition and its parameters, order.
    QString FFieldList;
    QString FJoinClause;
    QString FWhereClause;
    Params FWhereParams;
    QString FOrderBy;
    // The report template's full path, set when printing.
    QString FReportFile;
    // What the notes viewer shows, read from the current row.
    QString FNotesClient;
    QString FNotesProject;
    QString FNotesText;
    TEditFormClass FEditFormClass = nullptr;
    // The row handed to an editor; -1 while none is.
    int FBookmark = -1;

    QToolBar *ToolBar1 = nullptr;
    QGroupBox *SearchBox = nullptr;
    QPushButton *ButtonFind = nullptr;
    QPushButton *ButtonClear = nullptr;
    TMRXLabel *RecordCountLabel = nullptr;
    DataGrid *ListGrid = nullptr;
    QMenu *ListGridPopupMenu = nullptr;

    QAction *NewAction = nullptr;
    QAction *EditAction = nullptr;
    QAction *DeleteAction = nullptr;
    QAction *ViewAction = nullptr;
    QAction *ExportAction = nullptr;
    QAction *PrintAction = nullptr;
    QAction *DesignAction = nullptr;
    QAction *FindAction = nullptr;
    QAction *ClearAction = nullptr;
    QAction *ViewNotesAction = nullptr;
    QAction *ResetColumnsAction = nullptr;
    QAction *CopyToClipBoardAction = nullptr;

    // The list's rows and the grid's view of them.
    ListData qBrowse;
    ListGridModel dsBrowse;
    Report Reporter;

    // Puts the page's clauses into the list's query; the list is empty until Requery.
    void BuildSQL();
    // Runs the query again from its first row and updates the count and the actions. When
    // it fails the grid is left empty, the actions follow, and the error is thrown on.
    void Requery();
    void UpdateActionStates();
    // The one handler of the list actions but Reset Columns.
    void ExecuteListAction(QAction *Action);
    // Each true when the editor reports a change.
    bool AddNew();
    bool EditSelected();
    bool ViewSelected();
    bool DeleteSelected();
    // The key of the row at Bookmark: its first field whose name holds "_PK".
    QString GetSelectedKey(int Bookmark);
    void FindRecords();
    // Sorts by data column Column (1 is the first) in the direction the header shows.
    void ListGridClickSort(int Column);
    void ListGridDblClick();
    void ResetColumnsActionExecute();

    virtual void ExportList();
    virtual void PrintList();
    virtual void DesignReport();
    virtual void ApplySearch();
    virtual void ClearSearch();
    virtual void ViewNotes();
    // Whether a criterion other than a plain text box of the search box is set.
    virtual bool HasExtraCriteria() const;

    // As narrow as the page can be with its search columns one below the other.
    QSize minimumSizeHint() const override;

protected:
    TListUserControl(const QString &TableName, QWidget *parent = nullptr);
    void Init() override;
    // The search columns stand side by side where the page is wide enough, else one below
    // the other, so the page fits beside the tree and every control stays in view.
    void resizeEvent(QResizeEvent *event) override;

    // What the page declares.
    QList<ListColumn> Columns;
    QString FReportTitle;
    QString FReportName;  // the template's file name in the reports folder
    struct NotesFields {
        QString Client;
        QString Project;  // empty on a page without projects
        QString Notes;
    } FNotesFields;
    // Date-time fields that hold a length of time rather than a moment.
    QStringList FDurationFields;

    // A labelled control on the next row of the search box's column Column; Enter in its
    // text box runs Find.
    void AddSearchControl(const QString &Caption, QWidget *Control, int Column = 0);
    // A plain text box, as AddSearchControl.
    QLineEdit *AddSearchEdit(const QString &Caption, int Column = 0);

private:
    QAction *CreateAction(const QString &Caption, const QString &Hint, const QIcon &Icon = QIcon());
    void CreateActions();
    void BuildToolBar();
    void BuildSearchBox();
    void BuildGrid();
    // The current row read again for an editor; a row deleted meanwhile is reported and
    // the list read again.
    bool CurrentRowStillThere();
    // Runs Operation on a new editor of the page's table while FBookmark holds the current
    // row; false, with no editor made, when there is no current row or it is gone.
    bool RunOnSelected(const std::function<bool(TEditForm &)> &Operation);
    // Loads the page's template over a cursor of the list's rows, then runs Show.
    void RunReport(const std::function<void()> &Show);
    void ReadNotes();
    void ReadFailed(const QString &Message);
    // Lets go of the rows: an empty grid, no count, only the actions that need no row.
    void CloseList();
    void ShowDurationColumnsAsDurations();
    QList<QLineEdit *> PlainSearchEdits() const;

    // Tab goes through the tool bar, the search controls in the order they were added,
    // Find, Clear and the grid.
    void ChainTabOrder();

    struct SearchRow {
        QLabel *Label;
        QWidget *Control;
        int Column;
    };
    // Places the search rows: their columns side by side, or one column below the other.
    void ArrangeSearchControls(bool SideBySide);
    // How much narrower the search controls are with their columns one below the other.
    int StackingSaves() const;

    QGridLayout *FSearchControls = nullptr;
    QList<SearchRow> FSearchRows;
    bool FSearchSideBySide = true;
    QList<QWidget *> FSearchTabOrder;
};
