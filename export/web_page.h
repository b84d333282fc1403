// The browser viewer's page (build-web/index.html) as tyxtool was built with
// it; empty when it was built without one (configure with TYX_WEB_PAGE).
#pragma once

#include <string_view>

std::string_view WebViewerPage();
