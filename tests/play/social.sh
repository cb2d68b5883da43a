# Each page back end initialises, names the player, loads users and avatars, and posts as far as it can.
play_on() {
    {
        echo "set setting page.network $1"
        echo 'wait text "Status: Initialized"'
        echo 'wait text "Player: Ada Marsh"'
        echo 'click "Ask for user 3"'
        echo "wait text \"Cora O'Dwyer (128 px) $1_3\""
        cat
    } | drive "$1" --scene DevSocial --device web --render
}

play_on vk <<'END'
click "Post a picture"
wait text "Done: Пост на стену выполнен"
click "Post an empty picture"
wait text "Failed: Не удалось сохранить фотографию"
click "Post without a picture"
wait text "Failed: Пост на стену не выполнен"
call VKontakteAPI.ShowSettingsBox 4
expect log "showSettingsBox 4" 1
click "Group page"
wait log "/en/feedback" 1
END

play_on odk <<'END'
expect text "Friends: 3, in game: 3"
click "Post a picture"
wait text "Done: Пост в альбом выполнен"
screenshot odk.png
click "Post an empty picture"
wait text "Failed: Пост в альбом не выполнен"
END

play_on mm <<'END'
expect text "Friends: 0, in game: 2"
expect log "installation asked with notification" 1
expect log "stand-in-key" 0
click "Post a picture"
wait text "Failed: Not realized yet!"
END

# The second page of friends is asked for by a path that holds a quote.
play_on fb <<'END'
expect text "Friends: 3, in game: 2"
expect log "Page script error" 0
expect log "accessToken" 0
END

drive desktop --scene DevSocial <<'END'
wait field SocialNetwork._api SocialNetwork/Mobile 1
END
