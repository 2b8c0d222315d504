#include "controls/Resources.h"

#include <QtGlobal>

// Outside any namespace: the macro declares the generated initialiser.
void InitAppResources() {
    static bool done = false;
    if (done) return;
    done = true;
    Q_INIT_RESOURCE(resources);
}
