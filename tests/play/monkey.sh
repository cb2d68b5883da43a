# Random clicks and keys, as a newcomer on a phone and as a rich veteran: no fault, and always a way back to the hangar.

drive newcomer --device android --seed "${TRIAL_SEED:-1}" <<SCRIPT
monkey ${TRIAL_SECONDS:-240} ${TRIAL_SEED:-1}
SCRIPT

drive veteran --seed "${TRIAL_SEED:-1}" <<SCRIPT
include menu/rich.inc
monkey ${TRIAL_SECONDS:-240} ${TRIAL_SEED:-1}
SCRIPT
