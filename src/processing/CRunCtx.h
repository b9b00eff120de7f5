#pragma once
// What one grab run needs while its records are processed, taken when the run's result set is
// prepared: the search terms, the settings that steer the rows, and a counted reference to the
// result set the rows go into. A new grab, a move to another result set or an options change
// on the user-interface thread makes a new context; records already queued keep theirs.
#include <QString>
#include <QStringList>

#include <memory>

class CGrdDb;

struct CRunCtx {
    QString kwdTxt;           // keyword text of the run, trimmed
    int kwdActv = 0;          // 1 when the keyword text is not empty
    int kwdColFlg = 0;        // keyword columns shown and counted without keyword text
    int srchTrmCnt = 0;       // number of search terms
    QStringList srchTrms;     // the search terms, in term order
    int grbMd = 0;            // 2: a search within the results or a result-set navigation
    int shwGrdFrst = 1;       // results are shown in the grid before any transfer
    int dstIdx = 0;           // destination index (the driver count selects the folders)
    int currDst = 0;          // current destination option
    int trgtIdx = -1;         // index of the target result set in the factory
    // A selected-text grab: its one record's row takes the text's name. Carried by the
    // record, so a grab that made no row leaves nothing behind for the next one.
    int selTxt = 0;
    std::shared_ptr<CGrdDb> trgt;  // the result set the run's rows go into
};

using CRunCtxPtr = std::shared_ptr<const CRunCtx>;
