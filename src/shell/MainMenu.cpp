#include "shell/MainMenu.h"

#include <cstring>

namespace {
// How an item opens its screen; an item without flags opens it as a child window.
enum ItemFlags : unsigned {
    SeparateWindow = 1,   // a window of its own instead of a child window
    Hourglass = 2,        // the hourglass while the screen loads
    Hidden = 4,           // never shown
};

constexpr MenuEntry menu(const char* caption, const char* name = nullptr)
{
    return {.kind = MenuEntry::TopLevel, .caption = caption, .name = name ? name : caption};
}

constexpr MenuEntry item(const char* caption, const char* screen, unsigned flags = 0)
{
    return {.kind = MenuEntry::Item, .caption = caption, .name = caption, .screen = screen,
            .separateWindow = (flags & SeparateWindow) != 0, .hourglass = (flags & Hourglass) != 0,
            .hidden = (flags & Hidden) != 0};
}

// An item of its own right that every post granted `with` has as well.
constexpr MenuEntry itemWith(const char* caption, const char* screen, const char* with)
{
    MenuEntry entry = item(caption, screen);
    entry.grantedWith = with;
    return entry;
}

// An item that runs a command of the shell, or nothing, instead of opening a screen.
constexpr MenuEntry command(const char* caption) { return {.kind = MenuEntry::Item, .caption = caption, .name = caption}; }

constexpr MenuEntry separator() { return {.kind = MenuEntry::Separator, .caption = "-"}; }
} // namespace

const std::vector<MenuEntry>& MainMenuEntries()
{
    static const std::vector<MenuEntry> entries = {
        menu("产业信息管理"),
        item("房产信息", "frm产业信息", Hourglass),
        item("房产数据管理", "Frm产业信息管理", Hourglass | Hidden),
        item("房屋性质变更", "frm房屋性质变更"),
        menu("业户信息管理"),
        item("业户入住或信息修正处理", "frm业主及使用人信息管理", Hourglass),
        item("业户变更处理", "frm产权人变更处理", Hourglass),
        separator(),
        item("业户分等收费标准", "frm业户分等收费标准设置", SeparateWindow | Hourglass),
        menu("公租房信息管理"),
        item("公租房租户信息管理", "frm公租房租户信息管理", Hourglass),
        separator(),
        item("公租房配套设置", "frm公租房套内设备设施及家俱设置", Hourglass),
        menu("抄表数据管理"),
        item("公寓电费分摊处理", "frm公寓电费分摊处理"),
        item("商铺能耗分摊处理", "frm商铺能耗分摊处理", Hourglass),
        item("小区公共能耗分摊处理", "frm小区公共能耗分摊处理", Hourglass),
        separator(),
        item("表具设置", "frm表具设置"),
        item("住户对应表具设置", "frm业户对应表具设置"),
        item("抄表数据输入", "frm耗量输入"),
        item("分时电表单价测算", "frm分时电表电费帐单输入"),
        item("总分表差额分摊处理", "frm总分表差额分摊处理"),
        menu("收费处理"),
        item("日常收费处理", "frm前台收款处理", Hourglass),
        item("大业主收款处理", "frm大业主收款处理"),
        item("银行扣缴", "frm银行扣缴处理", Hourglass),
        separator(),
        item("收入凭证获取", "frm收入凭证", Hourglass),
        item("内部凭证更换税控发票", "frm内部凭证换税控发票处理", Hourglass),
        item("票据调换处理", "frm票据调换处理", Hourglass),
        separator(),
        item("线上收费开票处理", "frm线上收费开票处理", Hourglass),
        separator(),
        // The front desk's payments and invoices that could not be used are settled here.
        itemWith("未应用支付与发票", "frm未应用支付与发票", "日常收费处理"),
        menu("应收帐款处理"),
        item("应收帐款生成", "Frm应收款处理"),
        item("付款通知书打印", "frm付款请求书打印"),
        item("催缴通知书打印", "frm催缴通知单打印New"),
        separator(),
        item("应收账款结账", "frm日常收费结账处理", Hourglass),
        item("应收帐款调整", "frm应收帐调整"),
        item("停车应收帐款调整", "frm停车应收帐款调整"),
        item("应收帐完整性核对", "frm日常应收数据完整性核对"),
        item("应收差额生成", "frm应收差额生成", Hourglass),
        separator(),
        item("日常收费标准调整签报", "frm日常收费标准调整签报", Hourglass),
        separator(),
        item("付费通知书格式设置", "frm特殊单据格式设置"),
        menu("客户服务"),
        item("服务受理", "frm服务受理"),
        command("短信平台"),
        separator(),
        item("欠费短信提醒", "frm欠费短信提醒"),
        menu("统计汇总(&T)", "统计汇总"),
        item("房产汇总", "Frm房产汇总", Hourglass),
        item("住户台帐", "frm收费标准汇总", Hourglass),
        item("楼室台帐", "frm楼室台帐", Hourglass),
        item("空房情况统计", "frm空房情况统计"),
        separator(),
        item("收费汇总", "frm收费汇总", Hourglass),
        item("应收帐销账情况", "frm租金收缴情况", Hourglass),
        item("收款分析", "frm收款分析", Hourglass),
        item("日常收费项目收款日报表", "frm日常收费项目收款日报表"),
        separator(),
        item("收款日报表", "frm收款日报表", Hourglass),
        item("开票数据统计", "frm开票数据统计", Hourglass),
        item("收款汇总表", "frm收款汇总表", Hourglass),
        item("月报表", "Frm月报表", Hourglass),
        item("综合月报表B", "frm综合月报表B", Hourglass),
        item("综合月报表C", "frm综合月报表C", Hourglass),
        item("分等综合月报表", "frm分等综合月报表", Hourglass),
        item("欠收与溢收汇总", "frm欠收与溢收汇总", Hourglass),
        item("线上收费查询", "frm线上收费查询"),
        item("住户票据查询", "frm住户票据查询", Hourglass),
        separator(),
        item("项目实收年度汇总", "frm项目实收年度汇总统计", Hourglass),
        item("项目欠费年度汇总", "frm项目欠费年度汇总", Hourglass),
        separator(),
        item("签报情况统计", "frm签报情况统计", Hourglass),
        item("减免情况统计", "frmrpt减免情况统计"),
        separator(),
        item("能耗环比分析图表", "frm能耗环比分析图表", Hourglass),
        item("能耗同比分析图表", "frm能耗同比分析图表", Hourglass),
        item("能耗分析统计图表", "frm能耗分析统计图表", Hourglass),
        separator(),
        item("项目欠费统计", "frm项目欠费统计"),
        item("项目欠费汇总统计", "frm项目欠费汇总统计"),
        item("项目溢收统计", "frm项目溢收统计"),
        item("项目溢收汇总统计", "frm项目溢收汇总统计"),
        separator(),
        item("收缴考核", "frm考核统计"),
        item("票据使用数量统计", "frm票据使用数量统计"),
        menu("系统设置", "系统设置WY"),
        item("项目信息", "frm项目信息", Hourglass),
        item("业主委员会设置", "frm业主委员会设置", Hourglass),
        item("进户一次性收费设置", "frm进户收费清单设置", Hourglass),
        item("分等收费标准设置", "frm分等收费标准设置", Hourglass),
        command("税控机对应操作员设置"),
        command("税控软件操作步骤设置"),
        command("税控软件退票步骤设置"),
        command("税控机对应经营项目设置"),
        separator(),
        item("公寓电梯电费分摊段号设置", "frm公寓电梯电费分摊段号设置", SeparateWindow | Hourglass),
        item("商铺能耗分摊设置", "frm商铺能耗分摊设置", SeparateWindow | Hourglass),
        separator(),
        item("自定义票据格式设置", "frm自定义票据格式设置"),
        separator(),
        item("员工授权管理处设置", "frm授权处理项目设置", Hourglass),
        item("员工授权部门设置", "frm授权部门设置", Hourglass),
        menu("其它模块"),
        menu("退出系统"),
        command("退出"),
        command("注销"),
        menu("关于"),
        item("关于软件", "frmAbout"),
        command("联系我们"),
    };
    return entries;
}

bool IsAlwaysAvailableMenuItem(const char* name)
{
    static const char* const names[] = {"注销", "关于", "关于软件", "联系我们", "退出", "退出系统", "其它模块"};
    for (const char* n : names)
        if (std::strcmp(n, name) == 0) return true;
    return false;
}
