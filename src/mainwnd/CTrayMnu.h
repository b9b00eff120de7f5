#pragma once
// The tray icon's menu (menu 157): the most used commands of the tool window. Before it shows,
// the Show/Hide items follow the windows' visibility and the others are enabled by the tool
// window's command update. A chosen item reaches the target as WM_COMMAND.
#include <QPointer>

#include <memory>

class QMenu;
class QObject;

class CTrayMnu {
public:
    static constexpr int kMnuId = 157;
    static constexpr int kOptns = 32826;
    static constexpr int kSmplRtf = 32879;
    static constexpr int kSmplHtm = 32880;
    static constexpr int kSmplMr = 32881;
    static constexpr int kShTlbr = 32792;
    static constexpr int kShGrd = 32893;
    static constexpr int kHlp = 32813;
    static constexpr int kDmo = 32814;
    static constexpr int kLvUpd = 32815;
    static constexpr int kAbt = 32816;
    static constexpr int kExt = 32795;
    static constexpr int kImgHdTlbr = 346;
    static constexpr int kImgShTlbr = 348;
    static constexpr int kImgHdGrd = 350;
    static constexpr int kImgShGrd = 358;

    explicit CTrayMnu(QObject* cmdTrgt);
    ~CTrayMnu();
    CTrayMnu(const CTrayMnu&) = delete;
    CTrayMnu& operator=(const CTrayMnu&) = delete;

    QMenu* Mnu() const { return m_pMnu.get(); }
    // The captions and images of the Show/Hide items, then the command update over every item.
    void Upd(bool tlVis, bool mnVis);

private:
    std::unique_ptr<QMenu> m_pMnu;
    QPointer<QObject> m_pTrgt;
};
