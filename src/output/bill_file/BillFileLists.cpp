/*
 * Returns the fixed choices of the invoice form, built anew on each call, with the code and the
 * name together in one text.
 */
#include "output/bill_file/BillFileLists.h"

namespace bill_file {

QStringList invoiceTypeList()
{
    return {QStringLiteral("10000004 广东省地方税收通用发票（电子-单联平推式）"),
            QStringLiteral("10000005 广东省地方税收通用发票（电子-两联打孔式）")};
}

// The pieces form one literal that is split at the bar, so no name may contain a bar. Codes have
// gaps, as from 0107 to 0197, so a position in the list cannot stand for a code.
QStringList invoiceItemList()
{
    return QStringLiteral(
               "0104 管道运输|0106 装卸搬运|0107 公共交通|0197 客运旅游包车业务|0199 交运相关业务|0301 银行业|"
               "0303 证券业|0309 其他金融业|0399 典当业|0401 邮政业|0402 电信业|0501 文化业|0502 体育业|"
               "0602 酒吧（音乐茶座）|0603 台球|0604 高尔夫球|0605 保龄球|0606 游艺|0651 网吧|0652 舞厅|0653 歌厅|"
               "0654 卡拉OK、夜总会|0699 其他娱乐业|0701 代理业|0702 旅店业|0703 饮食业|0704 旅游业|0705 仓储业|"
               "0706 租赁业|0707 广告业|0708 美容美发|0709 沐浴、桑拿|0710 教育业|0711 卫生医疗业|"
               "0751 计算机服务和软件服务|0787 个人出租住宅收入|0788 个人出租非住宅收入|0789 支付个人劳务收入|"
               "0797 拍卖业|0799 其他服务业|0801 转让土地使用权|0802 转让商标权|0803 转让专利权|0804 转让非专利权|"
               "0805 转让著作权|0806 转让商誉|0899 其他转让无形资产")
        .split(u'|');
}

// The code is the position plus one: index 5 is "6 身份证".
QStringList payerIdTypeList()
{
    return {QStringLiteral("1 护照"), QStringLiteral("2 通行证"), QStringLiteral("3 回乡证"),
            QStringLiteral("4 台胞证"), QStringLiteral("5 组织机构代码"), QStringLiteral("6 身份证"),
            QStringLiteral("7 军官证"), QStringLiteral("8 纳税人识别号"), QStringLiteral("9 其他")};
}

// Here the code equals the position.
QStringList payerKindList()
{
    return {QStringLiteral("0 个人"), QStringLiteral("1 单位")};
}

} // namespace bill_file
