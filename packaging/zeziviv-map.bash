# bash completion for zeziviv-map: its commands, each command's options, and map
# files, PNG files and numbers where they are asked for.

_zeziviv_map() {
    local cur prev command
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}

    # The command is the first word after the program's name.
    if [[ $COMP_CWORD -eq 1 ]]; then
        COMPREPLY=($(compgen -W 'info check render diff dump undump help --help --version' \
            -- "$cur"))
        return
    fi
    command=${COMP_WORDS[1]}

    case $prev in
        -o | --output)
            if [[ $command == render ]]; then
                COMPREPLY=($(compgen -f -X '!*.[pP][nN][gG]' -- "$cur") $(compgen -d -- "$cur"))
            else
                COMPREPLY=($(compgen -f -- "$cur"))
            fi
            compopt -o filenames 2>/dev/null
            return
            ;;
        --scale)
            COMPREPLY=($(compgen -W '1 2 3 4 5 6 7 8' -- "$cur"))
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        local options='-h --help'
        case $command in
            check) options+=' --json --no-warnings' ;;
            render) options+=' -o --output --scale --grid' ;;
            dump | undump) options+=' -o --output' ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    case $command in
        info | check | render | diff | dump)
            COMPREPLY=($(compgen -f -X '!*.[mM][aA][pP]' -- "$cur") $(compgen -d -- "$cur"))
            compopt -o filenames 2>/dev/null
            ;;
        undump)
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null
            ;;
    esac
}
complete -F _zeziviv_map zeziviv-map
