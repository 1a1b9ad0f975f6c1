#!/usr/bin/env python3
"""Writes the roster and store screens under assets/: the fighter shop ("UI/ShopMenu") with its
fighter card, the unlock offer ("UI/Popup/BuyFighterPopup"), the fighter suggestions
("UI/Popup/SuggestCharacterPopup"), the message box with a fighter
("UI/Popup/FighterMessagePopup"), the durable pack offer ("UI/Popup/IAPPackPopup"), the pack store
("UI/IAPStoreMenu"), the small gold and diamond stores ("UI/Popup/GoldIAPPopup",
"UI/Popup/DiamondIAPPopup"), the permanent extras offer ("UI/Popup/SpecialPackPopup") and the
first-purchase advert ("UI/Popup/FirstPurchasePopup"), with their sprites under
"Sprites/UI/Shop/". Run from the repository root after the pack catalogue changes which packs
the shop pages show; the JSON it writes is committed.

It builds on the menus' and result screens' helpers; layout units are those of the 1080-high
reference canvas, and the shop hangs from the screen edges so wide phones only add room.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_menu_screens as mm  # noqa: E402
import make_result_screens as rs  # noqa: E402
from make_battle_screens import at, image, filled, node, rt, stretch, text, write  # noqa: E402

WHITE, MUTED, GOLD, GREEN, PANEL = mm.WHITE, mm.MUTED, mm.GOLD, mm.GREEN, mm.PANEL
CARD_COLOURS = ["#2f6f52", "#5b3a99", "#8a5a12", "#1f5f8f"]  # free/wheel, ads, gold/store, diamonds
TABS = [("HEROES", mm.ICON_FIGHTER), ("GOLD", mm.ICON_GOLD), ("DIAMONDS", mm.ICON_DIAMOND), ("PACKS", "Sprites/UI/icon_pack")]
TAB_KEYS = ["h", "g", "d", "p"]  # the tabs' initials: the number keys buy on the money pages


def buy_buttons(s, prefix, width, height, font):
    out = []
    for i, (icon, colour) in enumerate(mm.PRICE_KINDS):
        out.append(node("BuyButton_%d" % i, stretch(0), image(mm.BUTTON_SPRITE, colour, "Sliced", raycast=True),
                        *mm.button(), active=False, children=[
                            node("Icon", at((0, 0.5), (height * 0.5, 2), (height * 0.62, height * 0.62), (0.5, 0.5)),
                                 image(mm.kind_icon(s, i), preserveAspect=True)),
                            node("PriceText_%d" % i, stretch((height * 0.95, 10, 14, 6)),
                                 text("", font, WHITE, True, shadow="#00000060")),
                        ]))
    return node(prefix, at((0.5, 0), (0, 18), (width, height), (0.5, 0)), children=out)


def stat(name, caption, colour, y):
    return node(name + "Row", rt((0, 1), (1, 1), (0.5, 1), (0, y), (-44, 30)), children=[
        node("Caption", at((0, 0.5), (0, 0), (70, 30), (0, 0.5)), text(caption, 24, MUTED, True, "MiddleLeft", shadow=None)),
        node("Back", rt((0, 0.5), (1, 0.5), (0, 0.5), (72, 0), (-140, 16)), image(mm.BAR_BACK, WHITE, "Sliced"), children=[
            node(name + "Bar", stretch(3), filled(mm.BAR_FILL, colour))]),
        node(name + "Text", at((1, 0.5), (0, 0), (64, 30), (1, 0.5)), text("0", 24, WHITE, True, "MiddleRight", shadow=None)),
    ])


def card(s, name, path, size=(300, 470), active=True):
    """One fighter card; `path` is the card's path from its screen (for the field references)."""
    w, h = size
    refs = {"type": "ShopCharacterItem", "BackgroundImage": path + "/Background",
            "BuyButton": [path + "/Buy/BuyButton_%d" % i for i in range(6)],
            "PriceText": [path + "/Buy/BuyButton_%d/PriceText_%d" % (i, i) for i in range(6)],
            "CharacterName": path + "/Name", "CharacterImage": path + "/Clip/Pose/CharacterImage",
            "UnlockedObject": path + "/Owned"}
    for key, row in (("Hp", "StatHp"), ("Dmg", "StatDmg"), ("Ki", "StatKi")):
        refs[key + "Text"] = path + "/Stats/%sRow/%sText" % (row, row)
        refs[key + "Bar"] = path + "/Stats/%sRow/Back/%sBar" % (row, row)
    return node(name, at((0, 1), (0, 0), size), refs, active=active, children=[
        node("Background", stretch(0), image(mm.PANEL_SPRITE, CARD_COLOURS[0], "Sliced")),
        node("Shine", rt((0, 1), (1, 1), (0.5, 1), (0, -8), (-16, h * 0.5)), image("Sprites/UI/gradient_v", "#ffffff30")),
        node("Clip", rt((0, 1), (1, 1), (0.5, 1), (0, -10), (-20, 214)), {"type": "RectMask"}, children=[
            node("Glow", at((0.5, 0), (0, -40), (260, 180)), image(mm.GLOW, "#ffffff40")),
            node("Pose", at((0.5, 0), (0, 0), (10, 10), (0.5, 0)), scale=(1.7, 1.7), children=[
                node("CharacterImage", at((0.5, 0), (0, 0), (10, 10), (0.5, 0)), image(preserveAspect=True))])]),
        node("NamePlate", rt((0, 1), (1, 1), (0.5, 1), (0, -226), (-24, 50)), image(mm.PILL_SPRITE, "#0c1120d0", "Sliced")),
        node("Name", rt((0, 1), (1, 1), (0.5, 1), (0, -226), (-40, 50)), text("", 34, GOLD, True, shadow=None)),
        node("Stats", rt((0, 1), (1, 1), (0.5, 1), (0, -282), (0, 90)), children=[
            stat("StatHp", "HP", "#ffd23f", 0), stat("StatDmg", "DMG", "#ff5a4f", -29), stat("StatKi", "KI", "#37c6ff", -58)]),
        node("Rim", stretch(0), image(mm.OUTLINE_SPRITE, "#ffffff30", "Sliced")),
        buy_buttons(s, "Buy", w - 36, 74, 32),
        node("Owned", at((0.5, 0), (0, 18), (w - 36, 74), (0.5, 0)), image(mm.PILL_SPRITE, "#0c1120c0", "Sliced"),
             active=False, children=[
                 node("Check", at((0, 0.5), (44, 0), (44, 44), (0.5, 0.5)), image("Sprites/UI/Result/check", GREEN)),
                 node("Label", stretch((70, 6, 14, 6)), text("OWNED", 34, GREEN, True, shadow=None))]),
    ])


def pack_item(name, pack_id, path, icon_tint=WHITE, active=True, keys=()):
    refs = {"type": "IAPStoreItem", "PackName": pack_id, "PackUIText": path + "/Title", "PackIcon": path + "/Icon",
            "PackPrice": path + "/PackButton/Price", "PackButton": path + "/PackButton",
            "PromoPercentText": path + "/Promo/Percent", "FakePromoPriceText": path + "/Struck/Price"}
    # Only gold and diamond packs name an amount and triple on their first purchase.
    if "goldpack" in pack_id or "diamondpack" in pack_id:
        refs.update({"RewardAmount": path + "/Amount", "FirstTimeBonus_Text": path + "/Bonus/Text", "FirstTimeBonus_Amount": path + "/Bonus/Amount"})
    return node(name, at((0, 1), (0, 0), (320, 470)), refs, active=active, children=[
        node("Background", stretch(0), image(mm.PANEL_SPRITE, "#2b3656", "Sliced")),
        node("Shine", rt((0, 1), (1, 1), (0.5, 1), (0, -8), (-16, 200)), image("Sprites/UI/gradient_v", "#ffffff24")),
        node("Title", rt((0, 1), (1, 1), (0.5, 1), (0, -40), (-30, 56)), text("", 32, WHITE, True, shadow=None, wrap=True)),
        node("Glow", at((0.5, 1), (0, -90), (260, 200), (0.5, 1)), image(mm.GLOW, "#ffd54a40")),
        node("Icon", at((0.5, 1), (0, -96), (170, 170), (0.5, 1)), image(preserveAspect=True, color=icon_tint)),
        node("Amount", at((0.5, 1), (0, -276), (280, 50), (0.5, 1)), text("", 40, GOLD, True, outline="#3a1a00", width=3)),
        node("Struck", at((0.5, 0), (0, 104), (280, 36), (0.5, 0)), active=False, children=[
            node("Price", stretch(0), text("", 28, MUTED, True, shadow=None)),
            node("Line", at((0.5, 0.5), (0, 0), (150, 4)), image(color="#ff6b6bd0"))]),
        node("PackButton", at((0.5, 0), (0, 18), (284, 80), (0.5, 0)), image(mm.BUTTON_SPRITE, GREEN, "Sliced", raycast=True),
             *mm.button(), *([rs.key(*keys)] if keys else []),
             children=[node("Price", stretch((12, 10, 12, 6)), text("", 36, WHITE, True, shadow="#00000060"))]),
        key_cap(keys),
        node("Promo", at((1, 1), (14, 26), (110, 52), (1, 1)), image(mm.PILL_SPRITE, "#ff5468", "Sliced"), active=False,
             children=[node("Percent", stretch(4), text("", 30, WHITE, True, shadow=None))]),
        node("Bonus", at((0, 1), (-14, 26), (150, 52), (0, 1)), image(mm.PILL_SPRITE, "#a05cff", "Sliced"), active=False,
             children=[node("Text", at((0.5, 1), (0, 8), (150, 24), (0.5, 0)), text("FIRST TIME", 20, WHITE, True, shadow="#00000080")),
                       node("Amount", stretch(4), text("", 30, WHITE, True, shadow=None))]),
    ])


def shop_sprite(name, recipe):
    write("Sprites/UI/Shop/%s.sprite.json" % name, recipe)
    return "Sprites/UI/Shop/" + name


def make_shop_sprites():
    s = {}
    hands = []
    for k in range(12):
        a = math.radians(k * 30)
        r0, r1 = (38, 46) if k % 3 else (32, 46)
        hands.append({"type": "capsule", "from": [round(64 + r0 * math.cos(a), 2), round(64 + r0 * math.sin(a), 2)],
                      "to": [round(64 + r1 * math.cos(a), 2), round(64 + r1 * math.sin(a), 2)], "radius": 3,
                      "fill": "#3b4566"})
    s["clock"] = shop_sprite("clock", {"size": [128, 128], "shapes": [
        {"type": "circle", "center": [64, 64], "radius": 58, "fill": "#f4f6fb", "outline": {"color": "#3b4566", "width": 6}}]
        + hands + [
        {"type": "capsule", "from": [64, 64], "to": [64, 30], "radius": 5, "fill": "#ff5468"},
        {"type": "capsule", "from": [64, 64], "to": [88, 72], "radius": 5, "fill": "#3b4566"},
        {"type": "circle", "center": [64, 64], "radius": 8, "fill": "#3b4566"}]})
    s["x2"] = shop_sprite("x2", {"size": [128, 96], "shapes": [
        {"type": "roundedRect", "rect": [4, 4, 120, 88], "radius": 30, "fill": "#ff5468",
         "outline": {"color": "#8a1020", "width": 5}},
        {"type": "capsule", "from": [30, 30], "to": [56, 66], "radius": 7, "fill": WHITE},
        {"type": "capsule", "from": [56, 30], "to": [30, 66], "radius": 7, "fill": WHITE},
        {"type": "polygon", "points": [[66, 40], [74, 28], [94, 26], [102, 38], [98, 50], [80, 60], [104, 60], [104, 70],
                                       [66, 70], [66, 60], [88, 46], [90, 38], [80, 36], [76, 42]], "fill": WHITE}]})
    return s


def back_button(s):
    """The round close button of the store popups; Backspace presses it, Escape answers back anyway."""
    b = mm.round_button("BackButton", at((1, 1), (30, 30), (96, 96), (1, 1)), s["icon_back"])
    b["components"].append(rs.key("backspace"))
    return b


def key_cap(keys):
    """The key that presses an item's button, as a small cap under its corner."""
    if not keys:
        return node("KeyCap", at((0, 0), (0, 0), (0, 0)), active=False)
    return node("KeyCap", at((0, 0), (10, 106), (44, 40), (0, 0)), image(mm.PILL_SPRITE, "#0c1120c0", "Sliced"),
                children=[node("Key", stretch(2), text(keys[0].upper(), 24, MUTED, True, shadow=None))])


def bonus_badge():
    return node("Bonus", at((0, 1), (-14, 26), (150, 52), (0, 1)), image(mm.PILL_SPRITE, "#a05cff", "Sliced"), active=False,
                children=[node("Text", at((0.5, 1), (0, 8), (150, 24), (0.5, 0)),
                               text("FIRST TIME", 20, WHITE, True, shadow="#00000080")),
                          node("Amount", stretch(4), text("", 30, WHITE, True, shadow=None))])


def money_card(name, title, colour, icon, badge_icon, children, refs, active=True):
    return node(name, at((0, 1), (0, 0), (320, 470)), refs, active=active, children=[
        node("Background", stretch(0), image(mm.PANEL_SPRITE, colour, "Sliced")),
        node("Shine", rt((0, 1), (1, 1), (0.5, 1), (0, -8), (-16, 200)), image("Sprites/UI/gradient_v", "#ffffff24")),
        node("Title", rt((0, 1), (1, 1), (0.5, 1), (0, -40), (-30, 56)), text(title, 32, WHITE, True, shadow=None, wrap=True)),
        node("Glow", at((0.5, 1), (0, -90), (260, 200), (0.5, 1)), image(mm.GLOW, "#ffffff38")),
        node("Icon", at((0.5, 1), (0, -100), (160, 160), (0.5, 1)), image(icon, preserveAspect=True)),
        node("Badge", at((0.5, 1), (62, -196), (76, 76), (0.5, 1)), image(badge_icon, preserveAspect=True)),
        node("Amount", at((0.5, 1), (0, -276), (280, 50), (0.5, 1)), text("", 40, GOLD, True, outline="#3a1a00", width=3)),
    ] + children)


def ads_item(name, kind, amount, path, keys=("v",), active=True):
    """A video item of `kind` (0 gold, 1 diamonds); the diamond one is always worth 5."""
    icon = mm.ICON_GOLD if kind == 0 else mm.ICON_DIAMOND
    refs = {"type": "IAPStoreAdsItem", "AdsRewardType": kind, "AdsRewardAmount": amount,
            "ButtonText": path + "/PackButton/Label", "PackButton": path + "/PackButton", "RewardAmount": path + "/Amount",
            "FirstTimeBonus_Text": path + "/Bonus/Text", "FirstTimeBonus_Amount": path + "/Bonus/Amount"}
    return money_card(name, "FREE " + ("GOLD" if kind == 0 else "DIAMONDS"), "#3b2f6e", icon, mm.ICON_ADS, [
        node("PackButton", at((0.5, 0), (0, 18), (284, 80), (0.5, 0)), image(mm.BUTTON_SPRITE, "#8a5cff", "Sliced", raycast=True),
             *mm.button(), rs.key(*keys), children=[
                 node("Label", stretch((12, 10, 12, 6)), text("", 32, WHITE, True, shadow="#00000060"))]),
        key_cap(keys),
        bonus_badge(),
    ], refs, active)


def free_item(name, kind, path, s, keys=("c",), active=True):
    icon = mm.ICON_GOLD if kind == 0 else mm.ICON_DIAMOND
    refs = {"type": "IAPStoreFreeItem", "FreeRewardType": kind, "ButtonText": path + "/PackButton/Label",
            "PackButton": path + "/PackButton", "RewardAmount": path + "/Amount", "ClockImage": path + "/PackButton/Clock"}
    return money_card(name, "GIFT", "#23524a", "Sprites/UI/Side/gift", icon, [
        node("PackButton", at((0.5, 0), (0, 18), (284, 80), (0.5, 0)), image(mm.BUTTON_SPRITE, GREEN, "Sliced", raycast=True),
             *mm.button(), rs.key(*keys), children=[
                 node("Clock", at((0, 0.5), (36, 2), (46, 46), (0.5, 0.5)), image(s["clock"], preserveAspect=True),
                      active=False),
                 node("Label", stretch((30, 10, 12, 6)), text("", 34, WHITE, True, shadow="#00000060"))]),
        key_cap(keys),
        node("Hint", at((0.5, 0), (0, 104), (280, 34), (0.5, 0)), text("every 10 hours", 24, MUTED, False, shadow=None)),
    ], refs, active)


def money_row(kind, path, s):
    """A money page's row: three packs (keys 1-3), the video item (V) and the free item (C)."""
    word = "gold" if kind == 0 else "diamond"
    base = "Gold" if kind == 0 else "Diamond"
    items = [pack_item("%s_%d" % (base, i), "com.velmorin.%spack%d" % (word, i), "%s/%s_%d" % (path, base, i), keys=(str(i),))
             for i in (1, 2, 3)]
    items.append(ads_item(base + "_Video", kind, 50, path + "/%s_Video" % base))
    items.append(free_item(base + "_Free", kind, path + "/%s_Free" % base, s))
    return items


def page(name, children, cell=(300, 470), spacing=36):
    content = "TabContent_%s" % name
    return node(content, rt((0, 0), (1, 1), (0.5, 0.5), (0, -110), (-80, -300)), image(color="#00000000", raycast=True),
                {"type": "RectMask"},
                {"type": "ScrollRect", "content": "Pages/%s/Row" % content, "horizontal": True, "vertical": False},
                children=[node("Row", rt((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)),
                               {"type": "HorizontalLayoutGroup", "spacing": [spacing, 0], "paddingLeft": 30,
                                "paddingRight": 30, "childAlignment": "MiddleLeft", "fitContent": True},
                               children=children)])


def shop_menu(s):
    heroes = page("Heroes", [card(s, "CharacterCard", "Pages/TabContent_Heroes/Row/CharacterCard", active=True)])
    gold = money_row(0, "Pages/TabContent_Gold/Row", s)
    diamonds = money_row(1, "Pages/TabContent_Diamond/Row", s)
    packs = [pack_item(n, pid, "Pages/TabContent_Packs/Row/" + n) for n, pid in [
        ("FirstPurchase", "1st"), ("Warrior", "com.velmorin.warriorpack"), ("Villain", "com.velmorin.villainpack"),
        ("Heroic", "com.velmorin.mediumpack"), ("SuperForm", "com.velmorin.superformpack"),
        ("ZenMode", "com.velmorin.zenmodepack"), ("RemoveAds", "com.velmorin.removeads"),
        ("Boosters", "com.velmorin.boosterpack"), ("DoubleGold", "com.velmorin.x2gold"),
        ("DoubleDiamond", "com.velmorin.x2diamond")]]
    packs.insert(1, pack_item("PackTemplate", "", "Pages/TabContent_Packs/Row/PackTemplate"))
    tabs = []
    images = []
    for i, (caption, icon) in enumerate(TABS):
        off = "Tabs/Tab_%d/Off" % i
        on = "Tabs/Tab_%d/On" % i
        images += [off, on]
        tabs.append(node("Tab_%d" % i, at((0, 0), (i * 290, 0), (270, 96), (0, 0)), image(color="#00000000", raycast=True),
                         *mm.button(), rs.key(TAB_KEYS[i]), children=[
                             node("Off", stretch(0), image(mm.BUTTON_SPRITE, "#33405f", "Sliced"), children=[
                                 node("Icon", at((0, 0.5), (52, 2), (60, 60), (0.5, 0.5)), image(icon, preserveAspect=True)),
                                 node("Label", stretch((92, 10, 14, 6)), text(caption, 30, MUTED, True, shadow=None))]),
                             node("On", stretch(0), image(mm.BUTTON_SPRITE, mm.ORANGE, "Sliced"), active=False, children=[
                                 node("Icon", at((0, 0.5), (52, 2), (60, 60), (0.5, 0.5)), image(icon, preserveAspect=True)),
                                 node("Label", stretch((92, 10, 14, 6)), text(caption, 30, WHITE, True, shadow="#00000060"))]),
                         ]))
    pages = node("Pages", stretch(0), children=[
        heroes, page("Gold", gold, (320, 470)), page("Diamond", diamonds, (320, 470)), page("Packs", packs, (320, 470))])
    refs = {"type": "ShopMenu", "_UILayer": "Menu", "ShopItemBackgrounds": CARD_COLOURS,
            "ShopItem": "Pages/TabContent_Heroes/Row/CharacterCard", "CollectionNumber": "CollectionNumber",
            "MoneyPack": ["Pages/TabContent_Gold/Row/Gold_%d" % i for i in (1, 2, 3)] +
                         ["Pages/TabContent_Diamond/Row/Diamond_%d" % i for i in (1, 2, 3)],
            "MoneyAdsPack": ["Pages/TabContent_Gold/Row/Gold_Video", "Pages/TabContent_Diamond/Row/Diamond_Video"],
            "PackItem": "Pages/TabContent_Packs/Row/PackTemplate", "BackButton": "BackButton",
            "TabButton": ["Tabs/Tab_%d" % i for i in range(4)], "ImageTabButton": images,
            "TabContent": ["Pages/TabContent_%s" % n for n in ("Heroes", "Gold", "Diamond", "Packs")]}
    return node("ShopMenu", stretch(0), refs, children=mm.background() + [
        node("Tabs", at((0.5, 1), (-575, -150), (1150, 96), (0, 1)), children=tabs),
        pages,
        node("CollectionNumber", at((0, 1), (40, -150), (10, 10)), active=False),
        node("Hint", at((0.5, 0), (0, 14), (1400, 40)),
             text("Swipe for more   H G D P: pages   Gold, Diamonds: 1-3 buy, V video, C gift   Esc: back", 26, MUTED, False, shadow=None)),
    ] + mm.header("SHOP", s))


def buy_fighter_popup(s):
    content = [
        rs.title_bar("UNLOCK FIGHTER", mm.ORANGE),
        node("Stage", at((0.5, 1), (-300, -140), (300, 300), (0.5, 1)), image(mm.PANEL_SPRITE, "#1b2440", "Sliced"), children=[
            node("Glow", stretch(-30), image(mm.GLOW, "#ffd54a50")),
            node("Clip", stretch(8), {"type": "RectMask"}, children=[
                node("Pose", at((0.5, 0), (0, 0), (10, 10), (0.5, 0)), scale=(2.2, 2.2), children=[
                    node("CharacterAvatar", at((0.5, 0), (0, 0), (10, 10), (0.5, 0)), image(preserveAspect=True))])])]),
        node("Content", at((0.5, 1), (170, -190), (560, 200), (0.5, 1)),
             text("Do you want to unlock this fighter?", 44, "#e8ecf5", True, shadow=None, wrap=True)),
        rs.big_button("ButtonNo", "NO", "#5f6b8a", (-250, -230), (380, 108), ["n", "backspace"], font=44),
        rs.big_button("ButtonYes", "", GREEN, (250, -230), (380, 108), ["return", "y"], icon=mm.ICON_GOLD,
                      label_name="PriceText", font=46),
        rs.big_button("AdsButtonYes", "", "#8a5cff", (250, -230), (380, 108), ["return", "y"], icon=mm.ICON_ADS,
                      label_name="AdsPriceText", font=42, active=False),
        rs.hint("Enter: unlock    N or Esc: no", 18),
    ]
    refs = {"type": "BuyFighterPopup", "_UILayer": "Popup", "ContentText": "Panel/Content",
            "PriceText": "Panel/ButtonYes/PriceText", "AdsPriceText": "Panel/AdsButtonYes/AdsPriceText",
            "ButtonNo": "Panel/ButtonNo", "ButtonYes": "Panel/ButtonYes", "AdsButtonYes": "Panel/AdsButtonYes",
            "CurrencyImage": "Panel/ButtonYes/Icon", "CharacterAvatar": "Panel/Stage/Clip/Pose/CharacterAvatar"}
    return node("BuyFighterPopup", stretch(0), refs, children=[rs.blocker(), rs.panel((1100, 660), (0, 0), content)])


def suggest_popup(s):
    cards = []
    for i in range(3):
        c = card(s, "PromoItem_%d" % i, "Panel/Cards/PromoItem_%d" % i)
        c["components"][0] = at((0.5, 0.5), ((i - 1) * 330, 0), (300, 470))
        cards.append(c)
    content = [rs.title_bar("TRY A STRONGER TEAM", mm.ORANGE),
               node("Cards", at((0.5, 0.5), (0, -30), (1000, 470)), children=cards),
               back_button(s),
               rs.hint("Esc: close", 12)]
    refs = {"type": "SuggestCharacterPopup", "_UILayer": "Popup", "BackButton": "Panel/BackButton",
            "PromoItem": ["Panel/Cards/PromoItem_%d" % i for i in range(3)]}
    return node("SuggestCharacterPopup", stretch(0), refs, children=[rs.blocker(), rs.panel((1120, 700), (0, 0), content)])


def fighter_message_popup(s):
    content = [
        rs.title_bar("", mm.ORANGE),
        node("Stage", at((0, 0.5), (50, 20), (300, 330), (0, 0.5)), image(mm.PANEL_SPRITE, "#1b2440", "Sliced"), children=[
            node("Glow", stretch(-30), image(mm.GLOW, "#6fb8ff50")),
            node("Clip", stretch(8), {"type": "RectMask"}, children=[
                node("Pose", at((0.5, 0), (0, 0), (10, 10), (0.5, 0)), scale=(2.2, 2.2), children=[
                    node("CharacterIcon", at((0.5, 0), (0, 0), (10, 10), (0.5, 0)), image(preserveAspect=True),
                         active=False)])])]),
        node("Content", rt((0, 0), (1, 1), (0.5, 0.5), (170, 20), (-440, -330)),
             text("", 40, "#e8ecf5", False, shadow=None, wrap=True)),
        rs.big_button("ButtonOk", "OK", GREEN, (0, -220), (380, 108), ["return", "backspace"], font=48),
        rs.big_button("ButtonNo", "NO", "#5f6b8a", (-230, -220), (380, 108), ["n", "backspace"], font=44, active=False),
        rs.big_button("ButtonYes", "YES", GREEN, (230, -220), (380, 108), ["return", "y"], font=44, active=False),
    ]
    refs = {"type": "FighterMessagePopup", "_UILayer": "Popup", "PopupTitleText": "Panel/TitleBar/Title",
            "ContentText": "Panel/Content", "ButtonOk": "Panel/ButtonOk", "ButtonNo": "Panel/ButtonNo",
            "ButtonYes": "Panel/ButtonYes", "CharacterIcon": "Panel/Stage/Clip/Pose/CharacterIcon"}
    return node("FighterMessagePopup", stretch(0), refs, children=[rs.blocker(), rs.panel((1100, 620), (0, 0), content)])


def iap_pack_popup(s):
    def arrow(name, x, flip):
        return node(name, at((0.5, 0.5), (x, 20), (96, 96)), image(mm.ROUND, WHITE, raycast=True), *mm.button(),
                    rs.key("right" if not flip else "left"), children=[
                        node("Icon", stretch(24), image(s["icon_back"], preserveAspect=True),
                             scale=(-1, 1) if not flip else None)])
    content = [
        rs.title_bar("", mm.ORANGE, label_name="TitleText"),
        node("Glow", at((0.5, 0.5), (0, 40), (460, 340)), image(mm.GLOW, "#ffd54a60")),
        node("PackImage", at((0.5, 0.5), (0, 40), (260, 260)), image("Sprites/UI/icon_pack", preserveAspect=True)),
        node("PromotionHolder", at((0.5, 0.5), (190, 150), (150, 64)), image(mm.PILL_SPRITE, "#ff5468", "Sliced"),
             active=False, children=[node("PromoPercentText", stretch(4), text("", 36, WHITE, True, shadow=None))]),
        node("Struck", at((0.5, 0.5), (0, -120), (300, 40)), active=False, children=[
            node("FakePromoPriceText", stretch(0), text("", 32, MUTED, True, shadow=None)),
            node("Line", at((0.5, 0.5), (0, 0), (170, 4)), image(color="#ff6b6bd0"))]),
        arrow("PreviousPackButton", -420, True),
        arrow("NextPackButton", 420, False),
        rs.big_button("ButtonBack", "LATER", "#5f6b8a", (-230, -220), (380, 108), ["n", "backspace"], font=44),
        rs.big_button("ButtonBuy", "", GREEN, (230, -220), (380, 108), ["return", "y"], label_name="PriceText", font=46),
        rs.hint("Enter: buy    Left/Right: other packs    Esc: later", 18),
    ]
    refs = {"type": "IAPPackPopup", "_UILayer": "Popup", "TitleText": "Panel/TitleBar/TitleText",
            "PackImage": "Panel/PackImage", "ButtonBack": "Panel/ButtonBack", "ButtonBuy": "Panel/ButtonBuy",
            "PriceText": "Panel/ButtonBuy/PriceText", "PromotionHolder": "Panel/PromotionHolder",
            "PromoPercentText": "Panel/PromotionHolder/PromoPercentText",
            "FakePromoPriceText": "Panel/Struck/FakePromoPriceText", "NextPackButton": "Panel/NextPackButton",
            "PreviousPackButton": "Panel/PreviousPackButton"}
    return node("IAPPackPopup", stretch(0), refs, children=[rs.blocker(), rs.panel((1100, 660), (0, 0), content)])


def iap_store_menu(s):
    row = "Pages/Row"
    items = [pack_item("DurableItem", "", row + "/DurableItem", keys=()),
             pack_item("RemoveAds", "com.velmorin.removeads", row + "/RemoveAds", keys=("1",)),
             pack_item("Boosters", "com.velmorin.boosterpack", row + "/Boosters", keys=("2",)),
             ads_item("GoldVideo", 0, 50, row + "/GoldVideo", keys=("v",)),
             ads_item("DiamondVideo", 1, 5, row + "/DiamondVideo", keys=("d",))]
    pages = node("Pages", rt((0, 0), (1, 1), (0.5, 0.5), (0, -50), (-80, -220)), image(color="#00000000", raycast=True),
                 {"type": "RectMask"}, {"type": "ScrollRect", "content": row, "horizontal": True, "vertical": False},
                 children=[node("Row", rt((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)),
                                {"type": "HorizontalLayoutGroup", "spacing": [36, 0], "paddingLeft": 30,
                                 "paddingRight": 30, "childAlignment": "MiddleLeft", "fitContent": True},
                                children=items)])
    refs = {"type": "IAPStoreMenu", "_UILayer": "Menu", "DurableItemPrefab": row + "/DurableItem",
            "BackButton": "BackButton"}
    return node("IAPStoreMenu", stretch(0), refs, children=mm.background() + [
        pages,
        node("Hint", at((0.5, 0), (0, 14), (1400, 40)),
             text("1-2: buy    V / D: watch a video    Esc: back to the shop", 26, MUTED, False, shadow=None)),
    ] + mm.header("STORE", s))


def mini_store_popup(kind, s):
    """The small gold (kind 0) or diamond (kind 1) store: its three packs, the video and the gift."""
    base = "Gold" if kind == 0 else "Diamond"
    row = node("Row", at((0.5, 0.5), (0, -60), (1780, 470)),
               {"type": "HorizontalLayoutGroup", "spacing": [26, 0], "childAlignment": "MiddleCenter"},
               children=money_row(kind, "Panel/Row", s))
    content = [
        rs.title_bar("NEED MORE GOLD?" if kind == 0 else "NEED MORE DIAMONDS?", mm.ORANGE),
        node("TitleIcon", at((0, 1), (60, -60), (80, 80), (0.5, 0.5)), image(mm.ICON_GOLD if kind == 0 else mm.ICON_DIAMOND,
                                                                           preserveAspect=True)),
        row,
        back_button(s),
        rs.hint("1-3: buy    V: video    C: gift    Esc: close", 12),
    ]
    return node(base + "IAPPopup", stretch(0), {"type": "MiniIAPPopup", "_UILayer": "Popup", "BackButton": "Panel/BackButton"},
                children=[rs.blocker(), rs.panel((1860, 800), (0, 0), content)])


def special_pack_popup(s):
    def picture(i, icon, x2):
        kids = [node("Glow", stretch(-40), image(mm.GLOW, "#ffd54a60")),
                node("Icon", stretch(0), image(icon, preserveAspect=True))]
        if x2:
            kids.append(node("X2", at((1, 0), (10, -10), (130, 98), (1, 0)), image(s["x2"], preserveAspect=True)))
        return node("PromoImage_%d" % i, at((0.5, 0.5), (-270, 10), (280, 280)), active=False, children=kids)
    content = [
        rs.title_bar("", mm.ORANGE, label_name="PromoTitle"),
        picture(0, "Sprites/UI/icon_noads", False),
        picture(1, "Sprites/UI/gold_3", True),
        picture(2, "Sprites/UI/diamond_3", True),
        node("PromoText", at((0.5, 0.5), (170, 60), (560, 200)), text("", 46, "#e8ecf5", True, shadow=None, wrap=True)),
        node("Forever", at((0.5, 0.5), (170, -50), (400, 50)), image(mm.PILL_SPRITE, "#0c1120a0", "Sliced"), children=[
            node("Label", stretch(4), text("ONE PURCHASE, FOR GOOD", 26, GOLD, True, shadow=None))]),
        rs.big_button("BackButton", "LATER", "#5f6b8a", (-230, -220), (380, 108), ["n", "backspace"], font=44),
        rs.big_button("BuyButton", "", GREEN, (230, -220), (380, 108), ["return", "y"], label_name="PriceText", font=46),
        rs.hint("Enter: buy    N or Esc: later", 18),
    ]
    refs = {"type": "SpecialPackPopup", "_UILayer": "Popup", "BackButton": "Panel/BackButton",
            "BuyButton": "Panel/BuyButton", "PromoImage": ["Panel/PromoImage_%d" % i for i in range(3)],
            "PromoTitle": "Panel/TitleBar/PromoTitle", "PromoText": "Panel/PromoText",
            "PriceText": "Panel/BuyButton/PriceText"}
    return node("SpecialPackPopup", stretch(0), refs, children=[rs.blocker(), rs.panel((1100, 660), (0, 0), content)])


def first_purchase_popup(s):
    content = [
        rs.title_bar("FIRST PURCHASE BONUS", mm.ORANGE),
        node("Rays", at((0.5, 0.5), (-290, 20), (340, 340)), image("Sprites/UI/rays", "#ffd54a50")),
        node("Gift", at((0.5, 0.5), (-290, 40), (250, 250)), image("Sprites/UI/Side/gift", preserveAspect=True)),
        node("Bonus", at((0.5, 0.5), (-290, -110), (260, 70)), image(mm.PILL_SPRITE, "#0c1120c0", "Sliced"), children=[
            node("Icon", at((0, 0.5), (46, 0), (52, 52), (0.5, 0.5)), image(mm.ICON_DIAMOND, preserveAspect=True)),
            node("BonusAmountText", stretch((80, 4, 14, 4)), text("", 44, GOLD, True, shadow=None))]),
        node("DescriptionText", at((0.5, 0.5), (170, 30), (600, 260)), text("", 40, "#e8ecf5", True, shadow=None, wrap=True)),
        rs.big_button("ButtonBack", "LATER", "#5f6b8a", (-230, -220), (380, 108), ["n", "backspace"], font=44),
        rs.big_button("ButtonBuy", "GO", GREEN, (230, -220), (380, 108), ["return", "y"], font=50),
        rs.hint("Enter: go    N or Esc: later", 18),
    ]
    refs = {"type": "FirstPurchasePopup", "_UILayer": "Popup", "ButtonBack": "Panel/ButtonBack",
            "ButtonBuy": "Panel/ButtonBuy", "DescriptionText": "Panel/DescriptionText",
            "BonusAmountText": "Panel/Bonus/BonusAmountText"}
    return node("FirstPurchasePopup", stretch(0), refs, children=[rs.blocker(), rs.panel((1100, 660), (0, 0), content)])


def main():
    s = mm.make_sprites()
    s.update(make_shop_sprites())
    rs.make_sprites()
    write("UI/ShopMenu.json", shop_menu(s))
    write("UI/Popup/BuyFighterPopup.json", buy_fighter_popup(s))
    write("UI/Popup/SuggestCharacterPopup.json", suggest_popup(s))
    write("UI/Popup/FighterMessagePopup.json", fighter_message_popup(s))
    write("UI/Popup/IAPPackPopup.json", iap_pack_popup(s))
    write("UI/IAPStoreMenu.json", iap_store_menu(s))
    write("UI/Popup/GoldIAPPopup.json", mini_store_popup(0, s))
    write("UI/Popup/DiamondIAPPopup.json", mini_store_popup(1, s))
    write("UI/Popup/SpecialPackPopup.json", special_pack_popup(s))
    write("UI/Popup/FirstPurchasePopup.json", first_purchase_popup(s))


if __name__ == "__main__":
    main()
