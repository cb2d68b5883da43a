# Promotions and update notices, from the server's document and from cached ones.
drive promoted --render <<'END'
include menu/pilot.inc
include menu/enter.inc
call CrossPromoMgr.Show
run 0.5
expect tidy
screenshot promotion.png
click InstallGame
wait log "&utm_source=crosspromo" 1 1
wait hidden Promotion 1
expect no text update_notification/header
END
ls promoted/crosspromo_*.jpg promoted/icon_*.jpg >/dev/null

drive forms --scene DevPromotion --render <<'END'
wait text "Install "
expect hidden PayingButton
click Entry
wait log "&utm_source=crosspromo" 1 1
click SetUpButton
wait shown Glow 6
screenshot forms.png
click PayingButton
wait setting ButtonCrossPromoClickedorg.vantorra.tinharbour 1 1
expect setting Currency.HARD >= 3
expect hidden PayingButton
END

# with_document PROFILE GAME: the lines on standard input, in a menu whose cached document lists that one game.
with_document() {
    {
        echo 'include menu/pilot.inc'
        echo "set setting cross_promo_cache \"<CrossPromo xmlns='TW'><Games><Game>$2</Game></Games></CrossPromo>\""
        echo 'click Guest 60'
        echo 'wait scene Zizeri 60'
        cat
    } | drive "$1"
}

own='<BundleId>org.vantorra.game</BundleId><LatestVersion>9.1</LatestVersion>'
with_document optional "$own<ForceUpdateVersion>1.0</ForceUpdateVersion>" <<'END'
wait text "and 9.1 is out"
click Cancel
run 1
expect no text "and 9.1 is out"
END

with_document forced "$own<ForceUpdateVersion>9</ForceUpdateVersion>" <<'END'
wait text "no longer supported"
expect no text Cancel
call MainMenuUiMessageBoxWindow.OnCallOkay
wait quit 1
END

# promoting ID PICTURE
promoting() {
    echo "<BundleId>$1</BundleId><Enabled>1</Enabled><PlayMarketId>/en/store?id=1</PlayMarketId><Langs><Lang>" \
        "<LangId>en</LangId><Name>Bad</Name><PictureLandscapeURL>$2</PictureLandscapeURL></Lang></Langs>"
}

for game in "$(promoting a.b /site.css)" "$(promoting a.b file:///etc/passwd)" \
    "$(promoting ../escape /promo/game_1.png)" '<unclosed>'; do
    rm -rf broken
    with_document broken "$game" <<'END'
run 2
call CrossPromoMgr.Show
expect object Promotion.active false
END
    [ -z "$(find . -name '*.jpg' -not -path './promoted/*' -not -path './forms/*')" ]
done
