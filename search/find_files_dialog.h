// The find files dialog: a form (name mask, optionally a text in a code page)
// and, once confirmed, a list of the hits below a start directory, each of
// which can be viewed, opened or handed back to be shown in the file list.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/owner_data_selection.h"
#include "search/file_search.h"
#include "dialogs/find_default_dialog.h"
#include "dialogs/shown_dialog.h"

// How the dialog shows a hit's text: its caller supplies the viewer.
class HitViewer {
public:
    virtual ~HitViewer() = default;
    // Shows the file, owned by owner, as a plain view; returns when it has closed.
    virtual void view(HWND owner, const std::wstring& path) = 0;
    // Shows the file decoded in codePage with the characters first .. last
    // (a match) selected; returns when it has closed.
    virtual void viewMatch(HWND owner, const std::wstring& path, int first, int last, int codePage) = 0;
    // Closes a view of a hit that is still open (the dialog closing under it).
    virtual void closeView() = 0;
};

// The object that "Go To" hands back, for the caller to show in the file list.
struct FoundObject {
    // Its directory as a device path ("" for the root) and its own name.
    std::wstring directory;
    std::wstring name;
    bool isDirectory = false;
};

class FindFilesDialog : public FindDefaultDialog, public ShownDialog<FindFilesDialog> {
public:
    // Runs the dialog owned by owner (the frame), searching below startPath
    // and viewing hits through viewer; returns when it has closed, with the
    // hit chosen by "Go To", if any.
    static std::optional<FoundObject> show(HWND owner, const std::wstring& startPath, HitViewer& viewer);
    // The results list's subclass: the menus of a double tap, a hold and Enter.
    static LRESULT CALLBACK resultListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

    // The controls of a new show, in the form mode, with the frame's title.
    void createControls(HWND dialog) override;
    // The form's controls in the form mode; the list over the whole client
    // area in the results mode.
    void layout(HWND dialog) override;

    // The text, "Match case" and the code page are usable only with "Find text:" ticked.
    void updateTextControls();
    // Takes the form into the search fields and stores it: the mask always,
    // the text, "Match case" and the code page only with "Find text:" ticked.
    void readForm();
    // Searches startPath with the fields of the last readForm into results,
    // under the wait cursor, with the results' menu bar and menus; the first
    // hit selected. True when something was found.
    bool runSearch();
    // Answers the list's request for a cell's text with the hit's own text.
    void getResultDisplayInfo(NMLVDISPINFOW& info) const;

    // Opens a menu for the list's selection mark at a screen point, unless the
    // point is below that row.
    void showResultMenuAt(POINT screen, HMENU menu);
    // Opens keyMenu at the middle of the selected row's bottom edge.
    void showResultMenuForSelection();

    // The commands on the hit of the selection mark; false when there is none.
    bool viewResult();
    bool openResult();
    // Takes the hit as the object to hand back for the file list.
    bool goToResult();

    // Whether the last search compared contents.
    bool textConditionInForce() const { return textOn && !findText.empty(); }

    // Where the search starts, and how a hit is viewed; the caller's.
    std::wstring startPath;
    HitViewer* hitViewer = nullptr;
    // The hit of "Go To", once chosen.
    std::optional<FoundObject> goTo;
    std::vector<FindResult> results;
    // The window and controls of the current show; null when none is open.
    HWND dialogWindow = nullptr;
    HWND maskLabel = nullptr;
    HWND maskEdit = nullptr;
    HWND textCheckBox = nullptr;
    HWND codePageLabel = nullptr;
    HWND codePageList = nullptr;
    HWND resultList = nullptr;
    // Clears the hits' selection before the list makes a new one.
    OwnerDataSelection resultSelection;
    HMENU tapMenu = nullptr;
    HMENU keyMenu = nullptr;
    int resultsMode = 0;
    // The last search's form.
    std::wstring mask;
    bool textOn = false;
    std::wstring findText;
    bool matchCase = false;
    int codePage = 0;

    // The mask field holds at most this many characters.
    static constexpr int kMaskLimit = 260;

protected:
    INT_PTR dispatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void onDialogCommand(HWND dialog, WPARAM wParam);
    void onOk(HWND dialog, WPARAM wParam);
    void onActivate(bool active);
    void onCloseRequest(HWND dialog);
    void showForm(bool shown);
    void buildMenus();
    void destroyMenus();
    const FindResult* selectedResult() const;
    void forgetControls();
};
