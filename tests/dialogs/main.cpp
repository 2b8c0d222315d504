/*
 * Gives the dialog tests their entry point through the shared macro.
 */
#include "support/QtTestMain.h"

LEXORIN_QT_TEST_MAIN()
