// Hands files and web addresses to the desktop's default applications; tests
// record what would have been opened instead.
#pragma once

#include <QUrl>

namespace xiaoxi {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void open(const QUrl& url) = 0;
};

class SystemDesktop : public Desktop {
public:
    void open(const QUrl& url) override;
};

}  // namespace xiaoxi
