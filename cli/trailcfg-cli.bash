# bash completion for trailcfg-cli: source it, or install it into
# /usr/share/bash-completion/completions/trailcfg-cli
_trailcfg_cli()
{
    local cur prev verb i
    cur="${COMP_WORDS[COMP_CWORD]}"
    prev="${COMP_WORDS[COMP_CWORD-1]}"
    verb=""
    for ((i = 1; i < COMP_CWORD; i++)); do
        case "${COMP_WORDS[i]}" in
            models|defaults|show|export|check|apply|report|diff) verb="${COMP_WORDS[i]}"; break ;;
        esac
    done
    if [[ "$prev" == "--model" ]]; then
        COMPREPLY=($(compgen -W "$(trailcfg-cli models 2>/dev/null | awk '$NF == "yes" {print $3}')" -- "$cur"))
        return
    fi
    if [[ "$prev" == "--clock" ]]; then
        COMPREPLY=($(compgen -W "$(date +%Y-%m-%dT%H:%M:%S)" -- "$cur"))
        return
    fi
    if [[ "$prev" == "--cards" || "$prev" == "--log" ]]; then
        COMPREPLY=($(compgen -f -X '!*.[cC][sS][vV]' -- "$cur") $(compgen -d -- "$cur"))
        return
    fi
    local opts
    case "$verb" in
        "") COMPREPLY=($(compgen -W "models defaults show export check apply report diff --help --version --verbose" -- "$cur")); return ;;
        models) opts="--json" ;;
        defaults) opts="--model --clock" ;;
        show) opts="--model --reveal" ;;
        export) opts="--model --reveal" ;;
        check) opts="--clock --cards" ;;
        apply) opts="--clock --fresh --each-card --cards --log" ;;
        report) opts="-o --output" ;;
        diff) opts="--model" ;;
    esac
    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "$opts --help --verbose" -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -o filenames -F _trailcfg_cli trailcfg-cli
