/*
 * Turns an office's rows into the nodes of the two payer trees. Buildings are listed unopened;
 * OpenBuildingNode later reads the building's id back out of its node key, and HouseholdIdOfKey
 * does the same for a household, so the key formats are written and parsed here and must change
 * together. Both fills read their rows before clearing the tree, so a read that throws leaves the
 * old nodes in place.
 */
#include "collection/frontdesk/PayerTrees.h"

#include "platform/KeyedTree.h"
#include "platform/WaitCursor.h"
#include "register/RegisterData.h"
#include "shell/Globals.h"

#include <QHash>
#include <QStringBuilder>

namespace {

// Repeated keys come from data the program does not keep (a space listed twice); the first wins.
TreeNode* deskAddOnce(KeyedTree& tree, TreeNode* parent, const QString& key, const QString& text, int image)
{
    // Null means nothing was added, so a caller that goes on to use the node tests it first.
    if (tree.findNode(key)) return nullptr;
    return tree.addNode(parent, key, text, image);
}

QString deskSpaceLabel(const ParkingPayer& p, bool byName)
{
    return byName ? "车位名：" + p.spaceName : "车位：" + p.spaceNumber;
}

QString deskRentedLabel(const ParkingPayer& p, bool byName)
{
    return deskSpaceLabel(p, byName) + " 车牌：" + p.plate + ' ' + p.owner;
}

QString deskOwnedLabel(const ParkingPayer& p, bool byName)
{
    QString text = deskSpaceLabel(p, byName);
    if (p.selfUse) text += " 自用车位 车牌：" + p.plate;
    text += ' ';
    if (p.ownerKnown) text += "产权人：" + p.owner;
    if (p.settled) text += "【历史】";
    return text;
}

} // namespace

void FillHouseholdTree(KeyedTree& tree, const QString& officeCode)
{
    WaitCursor wait;
    const auto buildings = BuildingsOfOffice(db(), officeCode, BuildingOrder::ByAddress);
    tree.clear();
    for (const BuildingEntry& b : buildings)
        deskAddOnce(tree, nullptr, '$' + QString::number(b.L_ID), b.name, kDeskBuildingImage);
}

void OpenBuildingNode(KeyedTree& tree, TreeNode* building, bool movedOut)
{
    // Drops the leading "$": the key "$12" gives building 12.
    const auto households = PayerHouseholdsOfBuilding(db(), building->key().mid(1).toLongLong(), movedOut);
    std::vector<KeyedTree::NewNode> nodes;
    nodes.reserve(households.size());
    // Each text built in one go: a building's opening makes two for every household.
    for (const BuildingHousehold& h : households)
        nodes.push_back({QLatin1Char('@') % QString::number(h.S_ID) % QLatin1Char(' ') % QString::number(h.ZH_ID),
                         h.roomPart % QLatin1Char(' ') % h.name, kDeskHouseholdImage});
    tree.addNodes(building, nodes);
    building->setExpanded(true);
}

void FillParkingTree(KeyedTree& tree, const QString& officeCode, const ParkingListing& listing)
{
    WaitCursor wait;
    const auto garages = GaragesOfOffice(db(), officeCode);
    // Grouped by garage code, so each list is read once for the whole office; a space whose code
    // matches no listed garage is not shown.
    QHash<QString, std::vector<ParkingPayer>> rented, owned;
    for (ParkingPayer& p : RentedSpacesOfOffice(db(), officeCode, listing))
        rented[p.garageCode].push_back(std::move(p));
    for (ParkingPayer& p : OwnedSpacesOfOffice(db(), officeCode, listing)) owned[p.garageCode].push_back(std::move(p));

    tree.clear();
    for (const Garage& g : garages) {
        TreeNode* garage = deskAddOnce(tree, nullptr, 'K' + g.code, g.code + ' ' + g.name, kDeskBuildingImage);
        // A garage code met again skips its groups too, whose keys would otherwise repeat.
        if (!garage) continue;
        // Both groups appear even for a garage without spaces, as value() then gives an empty
        // list.
        TreeNode* rentedGroup = tree.addNode(garage, 'C' + g.code + " DJ", "出租车位", kDeskGroupImage);
        for (const ParkingPayer& p : rented.value(g.code))
            if (TreeNode* n = deskAddOnce(tree, rentedGroup, 'D' + QString::number(p.id), deskRentedLabel(p, listing.byName),
                                          kDeskSpaceImage))
                n->setTag(QString::number(p.id));
        TreeNode* ownedGroup = tree.addNode(garage, 'W' + g.code + " CQ", "产权车位", kDeskGroupImage);
        for (const ParkingPayer& p : owned.value(g.code))
            if (TreeNode* n = deskAddOnce(tree, ownedGroup, 'Q' + QString::number(p.id), deskOwnedLabel(p, listing.byName),
                                          kDeskSpaceImage)) {
                n->setTag(QString::number(p.id));
                if (p.settled) n->setForeColor(vbRgb(255, 0, 0));
            }
    }
}

qint64 HouseholdIdOfKey(const QString& key)
{
    const int blank = key.indexOf(' ');
    // For "@15 203" the blank is at 3 and the rest gives 203. The "@" test matters because group
    // keys such as "C01 DJ" hold a blank as well.
    return key.startsWith('@') && blank > 0 ? key.mid(blank + 1).toLongLong() : 0;
}
