#include "uifixture.h"

namespace gu::test {

UiFixture::UiFixture() : context{state, messages, stores.folder()} {
    SetDatabasePaths(state, stores.folder().toStdString());
}

}  // namespace gu::test
