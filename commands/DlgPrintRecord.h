#pragma once
// What the print choice dialog answers: the current page (0, the opener's default) or all pages
// of the current print view (1).

struct DlgPrintRecord {
    int m_print_all = 0;
};
